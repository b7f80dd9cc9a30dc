#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace teldup {

// How paths are written on the platform the program runs on. The build picks
// the implementation, beside the platform's other files.
namespace path_rules {

// The longest whole path and the longest single name within a path that the
// platform's file systems accept: a longer one can never be opened.
extern const size_t kLongestPath;
extern const size_t kLongestName;

// True for a character that separates the folders of a path.
bool is_separator(char character);

// The length of the drive designator (such as "C:") that `path` starts with
// where the platform has them; 0 otherwise.
size_t drive_designator_length(std::string_view path);

// Where the last name of `path` starts: after its last separator, or after
// its drive designator; 0 when the path is a name alone.
size_t name_start(std::string_view path);

// The folder part of `path`: all before its last name, without the
// separator that ends it unless the folder is a root (such as / or C:\ on
// Windows), and with a drive designator kept ("C:x" gives "C:"); "" for a
// name alone.
std::string folder_of(std::string_view path);

// `name` in `folder`.
std::string join(const std::string& folder, const std::string& name);

// The file name of the program that answers to `name` ("sortf", or
// "sortf.exe" where programs carry a suffix).
std::string program_file_name(const std::string& name);

// The folders that hold the programs installed with teldup, given the
// folder of the running teldup, in the order they are searched.
std::vector<std::string> own_program_folders(const std::string& executable_folder);

// Where an installation's manual is, for the usage text: "man teldup", or
// the file beside teldup.exe.
extern const char* const kWhereTheManualIs;

}  // namespace path_rules
}  // namespace teldup
