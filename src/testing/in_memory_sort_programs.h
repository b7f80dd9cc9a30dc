#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/output_sink.h"
#include "testing/fake_process_launcher.h"

namespace teldup {

// The real sort programs, run in-process by a fake launcher on a fake file
// system: "sortf" and "qsort" in `folder` sort files of `files`, and write
// their error lines to `errors`.
void add_sort_programs(FakeProcessLauncher& launcher, const std::string& folder, FileSystem& files,
                       OutputSink& errors);

}  // namespace teldup
