#include "platform/win32_file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>

#include "errors/run_error.h"
#include "testing/process_test_support.h"
#include "testing/program_test_support.h"
#include "testing/run_error_assertions.h"

namespace teldup {
namespace {

class Win32FileSystemTest : public ::testing::Test {
 protected:
  std::optional<ErrorNumber> error_of_opening(const std::string& name) {
    return run_error_of([&] { files_.open_for_reading(name); });
  }

  TempDirectory folder_;
  ScopedCurrentDirectory in_folder_{folder_.path()};
  Win32FileSystem files_;
};

// No byte is changed on the way in or out: no CR LF translation, and a
// Ctrl-Z is a byte like any other.
TEST_F(Win32FileSystemTest, BytesAreReadAndWrittenAsTheyAre) {
  const std::string bytes(
      "a\r\nb\n\x1a"
      "c\0d\r",
      10);
  auto file = files_.create_new("DATA", kOwnerOnly);
  ASSERT_TRUE(file);
  file->write_at(0, bytes.data(), bytes.size());
  file->write_at(bytes.size() + 2, "z", 1);
  file->close();
  EXPECT_EQ(bytes + std::string(2, '\0') + "z", folder_.read("DATA"));

  auto reader = files_.open_for_reading("DATA");
  EXPECT_EQ(13u, reader->size());
  char buffer[20] = {};
  EXPECT_EQ(5u, reader->read_at(8, buffer, sizeof buffer));
  EXPECT_EQ(std::string("\r\0\0z", 4), std::string(buffer + 1, 4));
  EXPECT_EQ(0u, reader->read_at(13, buffer, sizeof buffer));
  EXPECT_EQ(0u, reader->read_at(100, buffer, sizeof buffer));
}

// The running board keeps its USERS file: while it is open here, others
// may still write it, rename it and delete it.
TEST_F(Win32FileSystemTest, AFileOpenForReadingDeniesNothingToOthers) {
  folder_.write("USERS", "record");
  const auto users = files_.open_for_reading("USERS");
  const HANDLE board = ::CreateFileA("USERS", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(INVALID_HANDLE_VALUE, board);
  ::CloseHandle(board);
  EXPECT_TRUE(::MoveFileA("USERS", "USERS.OLD"));
  EXPECT_TRUE(::DeleteFileA("USERS.OLD"));
}

// A file that another program holds without sharing is a sharing
// violation: error 70.
TEST_F(Win32FileSystemTest, AFileHeldWithoutSharingIsPermissionDenied) {
  folder_.write("USERS", "record");
  const HANDLE held =
      ::CreateFileA("USERS", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  EXPECT_EQ(ErrorNumber::kPermissionDenied, error_of_opening("USERS"));
  EXPECT_EQ(ErrorNumber::kPermissionDenied,
            run_error_of([&] { files_.open_existing_for_writing("USERS"); }));
  ::CloseHandle(held);
}

TEST_F(Win32FileSystemTest, MissingFilesAndFoldersHaveTheirNumbers) {
  EXPECT_EQ(ErrorNumber::kFileNotFound, error_of_opening("USERS"));
  EXPECT_EQ(ErrorNumber::kPathNotFound, error_of_opening("NOSUCH\\USERS"));
  EXPECT_EQ(ErrorNumber::kPathNotFound, error_of_opening("NOSUCH/USERS"));
  EXPECT_EQ(ErrorNumber::kFileNotFound, run_error_of([&] { files_.remove("USERS"); }));
  try {
    files_.open_for_reading("USERS");
  } catch (const RunError& error) {
    ASSERT_TRUE(error.file_failure());
    EXPECT_EQ("USERS", error.file_failure()->path);
    EXPECT_NE("", error.file_failure()->reason);
  }
}

// Only a regular file is read, and nothing else is waited for: a device, a
// folder or a pipe's name is refused at once.
TEST_F(Win32FileSystemTest, OnlyRegularFilesAreOpenedAndNothingIsWaitedFor) {
  std::filesystem::create_directory(folder_.file("FOLDER"));
  for (const char* name : {"NUL", "CON", "FOLDER", "\\\\.\\pipe\\teldup-test-none"}) {
    SCOPED_TRACE(name);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(std::nullopt, error_of_opening(name));
    EXPECT_NE(std::nullopt, run_error_of([&] { files_.map_for_reading(name); }));
    EXPECT_NE(std::nullopt, run_error_of([&] { files_.open_existing_for_writing(name); }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  }
  EXPECT_EQ(ErrorNumber::kPathFileAccessError, error_of_opening("NUL"));
  EXPECT_EQ(ErrorNumber::kPathFileAccessError, error_of_opening("FOLDER"));
}

TEST_F(Win32FileSystemTest, WhatStandsUnderANameIsTold) {
  folder_.write("FILE", "x");
  std::filesystem::create_directory(folder_.file("FOLDER"));
  EXPECT_EQ(NameEntry::Kind::kNothing, files_.entry("MISSING").kind);
  EXPECT_EQ(NameEntry::Kind::kNothing, files_.entry("NOSUCH\\FILE").kind);
  EXPECT_EQ(NameEntry::Kind::kRegularFile, files_.entry("FILE").kind);
  EXPECT_TRUE(files_.entry("FILE").owned_by_user);
  EXPECT_EQ(NameEntry::Kind::kFolder, files_.entry("FOLDER").kind);
  EXPECT_EQ(NameEntry::Kind::kOther, files_.entry("NUL").kind);
}

// Anything under the name, a folder included, means the name is taken.
TEST_F(Win32FileSystemTest, CreateNewTakesOnlyAFreeName) {
  folder_.write("FILE", "earlier");
  std::filesystem::create_directory(folder_.file("FOLDER"));
  EXPECT_EQ(nullptr, files_.create_new("FILE", kOwnerOnly));
  EXPECT_EQ(nullptr, files_.create_new("file", kOwnerOnly));
  EXPECT_EQ(nullptr, files_.create_new("FOLDER", kOwnerOnly));
  EXPECT_EQ("earlier", folder_.read("FILE"));
  EXPECT_EQ(ErrorNumber::kPathNotFound,
            run_error_of([&] { files_.create_new("NOSUCH\\FILE", kOwnerOnly); }));
}

// A file that holds passwords is its owner's alone; a file made with wider
// bits takes the access its folder gives, and can be made its owner's.
TEST_F(Win32FileSystemTest, OwnerOnlyFilesLetInNobodyElse) {
  files_.create_new("SECRET", kOwnerOnly)->close();
  files_.create_new("SHARED", 0644)->close();
  EXPECT_EQ(kOwnerOnly, files_.access_rights("SECRET"));
  EXPECT_EQ(kOwnerOnly, files_.entry("SECRET").access_rights);
  EXPECT_NE(kOwnerOnly, files_.access_rights("SHARED"));
  files_.restrict_to_owner("SHARED");
  EXPECT_EQ(kOwnerOnly, files_.access_rights("SHARED"));
  files_.create_or_truncate("NEW")->close();
  EXPECT_EQ(kOwnerOnly, files_.access_rights("NEW"));
  std::filesystem::create_directory(folder_.file("FOLDER"));
  EXPECT_EQ(ErrorNumber::kPathFileAccessError,
            run_error_of([&] { files_.restrict_to_owner("FOLDER"); }));
}

TEST_F(Win32FileSystemTest, RenameReplacesTheTargetAndRemoveDeletes) {
  folder_.write("NEW", "new");
  folder_.write("OLD", "old");
  files_.rename("NEW", "OLD");
  EXPECT_EQ("new", folder_.read("OLD"));
  EXPECT_FALSE(folder_.exists("NEW"));
  files_.remove("OLD");
  EXPECT_FALSE(folder_.exists("OLD"));
}

TEST_F(Win32FileSystemTest, CreateOrTruncateEmptiesAnExistingFile) {
  folder_.write("FILE", "earlier");
  files_.create_or_truncate("FILE")->close();
  EXPECT_EQ("", folder_.read("FILE"));
}

TEST_F(Win32FileSystemTest, AMappedFileShowsItsBytes) {
  folder_.write("FILE", std::string("a\r\n\x1a\0b", 6));
  folder_.write("EMPTY", "");
  EXPECT_EQ(std::string("a\r\n\x1a\0b", 6), files_.map_for_reading("FILE")->bytes());
  EXPECT_EQ("", files_.map_for_reading("EMPTY")->bytes());
  EXPECT_EQ(ErrorNumber::kFileNotFound, run_error_of([&] { files_.map_for_reading("NONE"); }));
}

// Windows compares names without regard to case, and either separator
// divides folders: every spelling of one file is the same file.
TEST_F(Win32FileSystemTest, SpellingsOfOneNameLeadToOnePlace) {
  std::filesystem::create_directory(folder_.file("SUB"));
  folder_.write("SUB/FILE", "x");
  folder_.write("OTHER", "y");
  const auto identity = files_.identity("SUB\\FILE");
  ASSERT_TRUE(identity);
  for (const std::string& spelling :
       {std::string("sub/file"), std::string(".\\SUB\\..\\Sub\\File"), folder_.file("SUB/FILE")}) {
    SCOPED_TRACE(spelling);
    EXPECT_EQ(identity, files_.identity(spelling));
    EXPECT_EQ(files_.resolved_path("SUB\\FILE"), files_.resolved_path(spelling));
  }
  EXPECT_FALSE(identity == files_.identity("OTHER"));
  EXPECT_EQ(std::nullopt, files_.identity("MISSING"));
  // A name that does not exist yet is its folder's and its own.
  EXPECT_EQ(files_.resolved_path("report.txt"), files_.resolved_path("SUB\\..\\REPORT.TXT"));
  EXPECT_EQ(files_.resolved_path("sub/new"), files_.resolved_path(folder_.file("SUB\\NEW")));
  EXPECT_NE(files_.resolved_path("SUB\\NEW"), files_.resolved_path("NEW"));
}

}  // namespace
}  // namespace teldup
