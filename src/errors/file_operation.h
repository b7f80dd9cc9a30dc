#pragma once

namespace teldup {

// What the program was doing with a file when the platform refused.
enum class FileOperation { kOpen, kRead, kWrite, kClose, kRemove, kRename };

}  // namespace teldup
