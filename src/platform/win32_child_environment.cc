#include "platform/win32_child_environment.h"

#include <algorithm>
#include <map>

namespace teldup {
namespace {

struct WithoutCase {
  static wchar_t upper(wchar_t character) {
    return character >= L'a' && character <= L'z' ? character - L'a' + L'A' : character;
  }
  bool operator()(const std::wstring& a, const std::wstring& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](wchar_t x, wchar_t y) { return upper(x) < upper(y); });
  }
};

// The name ends at the first '=' after its first character: Windows keeps
// each drive's current directory in variables such as "=C:".
size_t name_length(const std::wstring& variable) {
  const size_t equals = variable.find(L'=', 1);
  return equals == std::wstring::npos ? variable.size() : equals;
}

// A folder holding a ';' must be quoted on PATH, or it would be split there.
std::wstring path_entry(const std::wstring& folder) {
  return folder.find(L';') == std::wstring::npos ? folder : L"\"" + folder + L"\"";
}

}  // namespace

std::wstring child_environment_block(const std::vector<std::wstring>& variables,
                                     const std::wstring& program_folder) {
  // Each name once, spelled as it first came: a key keeps its first
  // spelling when a later one replaces its value.
  std::map<std::wstring, std::wstring, WithoutCase> values;
  for (const std::wstring& variable : variables) {
    const size_t length = name_length(variable);
    values[variable.substr(0, length)] =
        length < variable.size() ? variable.substr(length + 1) : std::wstring();
  }
  if (!program_folder.empty()) {
    std::wstring& path = values[L"PATH"];
    path = path.empty() ? path_entry(program_folder) : path_entry(program_folder) + L";" + path;
  }
  values[L"NoDefaultCurrentDirectoryInExePath"] = L"1";

  std::wstring block;
  for (const auto& [name, value] : values) {
    block += name + L"=" + value;
    block += L'\0';
  }
  block += L'\0';
  return block;
}

}  // namespace teldup
