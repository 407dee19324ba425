// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/filefailure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A cause meant for the user holds no Latin letter: no C library text, no
// toolkit text, no symbolic error name.
bool Russian(const std::string& text)
{
    for (unsigned char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return false;
    return !text.empty();
}

}  // namespace

TEST(FileFailure, EveryErrorNumberIsToldInRussian)
{
    for (int error = 0; error < 200; ++error)
        for (FileAction action : {FileAction::Read, FileAction::Write, FileAction::MakeFolder})
            EXPECT_TRUE(Russian(FileFailureCause(error, action))) << error << ": " << FileFailureCause(error, action);
}

TEST(FileFailure, CausesTheUserCanActOn)
{
    struct Case {
        int error;
        FileAction action;
        const char* cause;
    };
    const Case cases[] = {
        {ENOSPC, FileAction::Write, "диск переполнен"},
        {EROFS, FileAction::Write, "диск открыт только для чтения"},
        {ENOTDIR, FileAction::MakeFolder, "часть пути — не папка, а файл"},
        {EACCES, FileAction::Write, "нет прав на запись"},
        {EACCES, FileAction::Read, "нет прав на чтение файла"},
        {EISDIR, FileAction::Read, "это папка, а не файл"},
        {ENOENT, FileAction::Read, "нет такого файла"},
        {ENOENT, FileAction::Write, "нет такой папки"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileFailureCause(c.error, c.action), c.cause) << c.error;
    EXPECT_EQ(FileFailure("/mnt/ключ/key.pdf", FileAction::Write, ENOSPC),
              "/mnt/ключ/key.pdf: не удалось записать: диск переполнен");
    EXPECT_EQ(FileFailure("-o a/b", FileAction::MakeFolder, ENOTDIR),
              "-o a/b: не удалось создать папку: часть пути — не папка, а файл");
}

#if !defined(_WIN32)
// A FIFO would keep a reading waiting for a writer for ever, a device could
// feed it without end: both are told before anything is opened.
TEST(FileFailure, WhatIsNoFileToRead)
{
    char folder[] = "/tmp/filefailure-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/группа.csv", file = std::string(folder) + "/файл";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::FILE* plain = std::fopen(file.c_str(), "w");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);
    EXPECT_EQ(NotAFileCause(fifo), "это канал (FIFO), а не файл");
    EXPECT_EQ(NotAFileCause("/dev/null"), "это устройство, а не файл");
    EXPECT_EQ(NotAFileCause(file), "");
    EXPECT_EQ(NotAFileCause(folder), "");   // opening it tells «это папка, а не файл»
    EXPECT_EQ(NotAFileCause(std::string(folder) + "/нет"), "");
    ::unlink(fifo.c_str());
    ::unlink(file.c_str());
    ::rmdir(folder);
}
#endif
