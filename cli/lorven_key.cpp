// SPDX-License-Identifier: GPL-3.0-or-later
// lorven-key : the instructor's answer key of the laboratory work, computed
// with the program's own engine, each case from zeroed buffers.
//   lorven-key levels [--csv]
//   lorven-key waveforms --f1 HZ --line ideal|linear|nonlinear|none --timing in|out
//   lorven-key plot --point N --f1 HZ --line ... --timing ... [--ampl P] [--time Q] [--spectrum [--db]]
//   lorven-key describe --f1 HZ --line ... --timing ... [--point N] [--ampl P] [--time Q]
//   lorven-key report --f1 HZ [--pdf FILE]
//   lorven-key variants GROUP|--count N ... -o FOLDER
// It writes to standard output only, all at the end: a refusal (status 2)
// writes nothing there, and output that cannot be written all the way is an
// error (status 1), never a short file that looks complete. This file holds
// the usage, the choice of subcommand (cli/keycommands.h) and that writing.
#include "cli/keyargs.h"
#include "cli/keycommands.h"
#include "files/filefailure.h"
#include "lorven/version.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#if defined(LORVEN_KEY_PDF)
#include "files/signalcleanup.h"
#endif

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr char Usage[] =
    "Использование:\n"
    "  lorven-key levels [--csv]\n"
    "      уровни сигнала и переходных помех на выходе канала 2 и защищённость\n"
    "  lorven-key waveforms --f1 ГЦ --line ideal|linear|nonlinear|none --timing in|out\n"
    "      CSV пятнадцати контрольных точек (отсчёты 0..1600); дробная часть f1 через точку\n"
    "  lorven-key plot --point N --f1 ГЦ --line ... --timing ... [--ampl 1..4] [--time 1..5] [--spectrum [--db]]\n"
    "      SVG контрольной точки N, как её показывает осциллограф, или спектр её гармоник\n"
    "      (--db: уровни гармоник в дБ, как у измерителя уровня)\n"
    "  lorven-key describe --f1 ГЦ --line ... --timing ... [--point N] [--ampl 1..4] [--time 1..5]\n"
    "      осциллограммы словами, как их произносит программа для экранного диктора\n"
    "  lorven-key report --f1 ГЦ [--pdf ФАЙЛ]\n"
    "      HTML-страница (или PDF, A4): таблица уровней и осциллограммы всех точек для всех линий и видов приёма\n"
    "  lorven-key variants ГРУППА [--encoding utf-8|utf-16|windows-1251] -o ПАПКА [картинки]\n"
    "  lorven-key variants --count N [--from ГЦ] [--to ГЦ] [--step ГЦ] [--seed K] -o ПАПКА [картинки]\n"
    "      ключ группы (ПАПКА/key.pdf) и бланки отчёта студентов (ПАПКА/worksheets.pdf);\n"
    "      ГРУППА — таблица .xlsx или .ods (первый лист) или CSV, сохранённый Excel или LibreOffice\n"
    "      (Windows-1251, UTF-8, UTF-16; разделитель «;», «,» или табуляция): строки «имя;f1» либо\n"
    "      заголовок со столбцами «ФИО» (или «Фамилия», «Имя», «Отчество», «Студент») и «f1» (или «Частота»);\n"
    "      --count раздаёт N разных f1 из диапазона (по умолчанию 300..3400 через 100) по --seed;\n"
    "      картинки: [--points 1-15] [--line ideal|linear|nonlinear|none|all,...] [--timing in|out|both]\n"
    "                [--ampl 1..4] [--time 1..5]; по умолчанию 15 точек идеальной линии, синфазный приём\n"
    "  lorven-key --help | --version\n";

struct Subcommand {
    std::string_view name;
    int (*run)(const std::vector<std::string>& args, std::string& out);
};
constexpr Subcommand subcommands[] = {
    {"levels", LevelsCommand},     {"waveforms", WaveformsCommand}, {"plot", PlotCommand},
    {"describe", DescribeCommand}, {"report", ReportCommand},       {"variants", VariantsCommand},
};

// The command's status; what it writes is left in out.
int Run(const std::vector<std::string>& args, std::string& out)
{
    if (args.empty())
        return Refuse("не задана команда; см. --help");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        out = Usage;
        return 0;
    }
    if (command == "--version" && args.size() == 1) {
        out = std::string("lorven-key (Лорвен) ") + ProgramVersion + "\n";
        return 0;
    }
    for (const Subcommand& subcommand : subcommands)
        if (command == subcommand.name)
            return subcommand.run(args, out);
    return Refuse("неизвестная команда " + command + "; см. --help");
}

// Writes text to standard output and closes it; false, with errno, when any
// of it did not reach the file (a full disk, a closed or broken stream).
bool WriteOut(const std::string& text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                         std::fflush(stdout) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(stdout) == 0;
    if (!written)
        errno = writeError;
    return written && closed;
}

}  // namespace

int main(int argc, char** argv)
{
#if defined(_WIN32)
    // The same bytes as on other systems: no carriage return before each line end.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // A reader that stops early (head, a closed pipe) makes the writing fail
    // with EPIPE, reported like a full disk, instead of ending the tool silently.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
#if defined(LORVEN_KEY_PDF)
    // A termination signal ends the key as it would, but takes away the
    // runtime folder and any file the writing had begun.
    EndCleanlyOnSignals();
#endif
    std::string out;
    const int status = Run(std::vector<std::string>(argv + 1, argv + argc), out);
    if (status != 0)
        return status;
    if (!WriteOut(out))
        return OutputFailed("не удалось записать результат в стандартный вывод: " +
                            FileFailureCause(errno, FileAction::Write));
    return 0;
}
