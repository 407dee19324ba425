// SPDX-License-Identifier: GPL-3.0-or-later
// keyargs : the answer key's arguments read, and its refusals told.
#include "cli/keyargs.h"

#include "engine/frequency.h"
#include "engine/screen.h"
#include "engine/waveform.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>

// Reads args from index 1 and stores each accepted key before reading the next, so a repeat is
// caught. A key that takes a value consumes the next argument whatever it looks like: with keys
// {"--f1","--pdf"}, "report --f1 --pdf" gives --f1 the value "--pdf". Required keys are checked
// only after every argument has been accepted.
bool ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& keys,
                  const std::set<std::string>& flags, const std::set<std::string>& required, KeyOptions& options,
                  std::string& error)
{
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& key = args[i];
        // options is not cleared, so a key it already holds on entry is refused as repeated.
        if (options.count(key) || (!keys.count(key) && !flags.count(key))) {
            error = args[0] + ": неизвестный или повторный аргумент " + key;
            return false;
        }
        if (flags.count(key)) {
            options[key] = "";
            continue;
        }
        // A key given last with nothing after it is refused rather than stored empty.
        if (i + 1 >= args.size()) {
            error = args[0] + ": нет значения у " + key;
            return false;
        }
        options[key] = args[++i];
    }
    for (const std::string& key : required) {
        if (!options.count(key)) {
            error = args[0] + ": не задан " + key;
            return false;
        }
    }
    return true;
}

std::vector<std::string> CommaItems(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    // The test is <= so that a trailing comma yields an empty last item ("a," gives "a" and ""),
    // and the find's npos is capped to the end so the final item runs to it.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        items.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

int SmallNumber(const std::string& text, int low, int high)
{
    int value = -1;
    // from_chars takes no leading space or '+', and a trailing character fails the end test: "3x"
    // and "+3" both give -1, as does any value outside [low, high].
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high ? value : -1;
}

bool ReadNumber(const std::string& text, Real& value)
{
    std::string dotted = text;
    // Commas become points so "1,5" parses as 1.5. Empty text is reported false whatever the
    // parser gives, and value is only written when parsing succeeds.
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    const auto parsed = ParseTypedNumber(dotted, ".");
    if (parsed)
        value = *parsed;
    return parsed.has_value() && !text.empty();
}

const LineChoice* FindLineChoice(std::string_view key)
{
    for (const LineChoice& choice : lineChoices)
        if (key == choice.key)
            return &choice;
    return nullptr;
}

std::optional<SyncOffset> TimingOffset(std::string_view timing)
{
    if (timing == "in")
        return InPhaseOffset;
    if (timing == "out")
        return OutOfPhaseOffset;
    return std::nullopt;
}

bool ReadRunChoice(const KeyOptions& options, RunChoice& run, std::string& error)
{
    // options.at requires all three keys present, which the callers' required set must ensure. An
    // unknown line is reported in preference to a bad timing.
    run.line = FindLineChoice(options.at("--line"));
    const auto offset = TimingOffset(options.at("--timing"));
    if (!run.line)
        error = "--line: ideal, linear, nonlinear или none";
    else if (!offset)
        error = "--timing: in или out";
    // f1 and the offset are filled even on failure. The result is error.empty(), so error must be
    // empty on entry.
    run.f1 = options.at("--f1");
    run.offset = offset.value_or(InPhaseOffset);
    return error.empty();
}

bool ReadScale(const KeyOptions& options, ScreenScale& scale)
{
    const auto ampl = options.find("--ampl"), time = options.find("--time");
    // The scale is reset first so an absent option keeps its default; a bad one becomes -1 through
    // SmallNumber and fails the final test.
    scale = {};
    if (ampl != options.end())
        scale.ampl = SmallNumber(ampl->second, MinAmplitudeScale, MaxAmplitudeScale);
    if (time != options.end())
        scale.time = SmallNumber(time->second, MinTimeScale, MaxTimeScale);
    return scale.ampl >= 0 && scale.time >= 0;
}

bool ReadPoints(const std::string& text, std::vector<int>& points)
{
    points.clear();
    for (const std::string& item : CommaItems(text)) {
        // For "13-15" the dash splits 13 and 15. "5" has no dash, so last equals first. "5-"
        // leaves an empty upper part, which becomes -1 and fails, and so does "3-2".
        const std::size_t dash = item.find('-');
        const int first = SmallNumber(item.substr(0, dash), 1, TestPointCount);
        const int last = dash == std::string::npos ? first : SmallNumber(item.substr(dash + 1), 1, TestPointCount);
        if (first < 0 || last < first)
            return false;
        // Duplicates keep their first place: "2,1-3" gives 2, 1, 3.
        for (int tp = first; tp <= last; ++tp)
            if (std::find(points.begin(), points.end(), tp) == points.end())
                points.push_back(tp);
    }
    return !points.empty();
}

namespace {

// An option's value, or what stands for it when it is not given.
std::string ValueOr(const KeyOptions& options, const std::string& key, const char* absent)
{
    const auto given = options.find(key);
    return given != options.end() ? given->second : absent;
}

}  // namespace

bool ReadPictures(const KeyOptions& options, KeyPictures& pictures, std::string& error)
{
    if (!ReadPoints(ValueOr(options, "--points", "1-15"), pictures.points)) {
        error = "--points: номера точек 1..15 через запятую, диапазон через дефис (1-15, 2,5,13-15)";
        return false;
    }
    pictures.lineTypes.clear();
    for (const std::string& item : CommaItems(ValueOr(options, "--line", "ideal"))) {
        // "all" appends every measured line; it is not merged with items named beside it, so
        // "ideal,all" lists ideal twice.
        if (item == "all") {
            pictures.lineTypes.insert(pictures.lineTypes.end(), std::begin(measuredLines), std::end(measuredLines));
        } else if (const LineChoice* choice = FindLineChoice(item)) {
            pictures.lineTypes.push_back(choice->type);
        } else {
            error = "--line: ideal, linear, nonlinear, none или all, через запятую";
            return false;
        }
    }
    const std::string timing = ValueOr(options, "--timing", "in");
    if (timing == "both") {
        pictures.offsets.assign(std::begin(bothTimings), std::end(bothTimings));
    } else if (const auto offset = TimingOffset(timing)) {
        pictures.offsets = {*offset};
    } else {
        error = "--timing: in, out или both";
        return false;
    }
    if (!ReadScale(options, pictures.scale)) {
        error = "--ampl 1..4, --time 1..5";
        return false;
    }
    return true;
}

std::string Printable(std::string_view message)
{
    std::string out;
    for (unsigned char c : message) {
        // Bytes from 0x80 up pass unchanged so Russian UTF-8 text stays readable; ESC becomes
        // "\x1b". code holds those four characters plus the terminator.
        if (c < 0x20 || c == 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += char(c);
        }
    }
    return out;
}

int Refuse(const std::string& message)
{
    // Same output as OutputFailed; only the returned status differs.
    std::fprintf(stderr, "lorven-key: %s\n", Printable(message).c_str());
    return 2;
}

int OutputFailed(const std::string& message)
{
    std::fprintf(stderr, "lorven-key: %s\n", Printable(message).c_str());
    return 1;
}

void Warn(const std::string& path, const std::string& message)
{
    std::fprintf(stderr, "lorven-key: предупреждение: %s: %s\n", Printable(path).c_str(), Printable(message).c_str());
}
