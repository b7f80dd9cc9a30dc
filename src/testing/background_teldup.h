#pragma once

// Test support for runs of the real teldup that the test disturbs while they
// run: stopped with a signal, or limited in the size of the files they may
// write.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "testing/program_test_support.h"

namespace teldup {

struct BackgroundRunSettings {
  // The largest file the run may write (RLIMIT_FSIZE), in bytes. A write
  // beyond it writes what fits; the next one raises SIGXFSZ, which teldup
  // must ignore to see the write fail with EFBIG.
  std::optional<uint64_t> file_size_limit;
};

// teldup started in `folder` with COMSPEC unset, in a process group of its
// own, with every signal as on a terminal, its standard output and standard
// error going to pipes that this object reads. The run is waited for when
// the object goes away.
class BackgroundTeldup {
 public:
  BackgroundTeldup(const std::string& program, const std::string& folder,
                   const BackgroundRunSettings& settings = {});
  ~BackgroundTeldup();
  BackgroundTeldup(const BackgroundTeldup&) = delete;
  BackgroundTeldup& operator=(const BackgroundTeldup&) = delete;

  // Sends `signal_number` to the whole process group, teldup and the program
  // it is running, as Ctrl+C on a terminal does with SIGINT.
  void signal_group(int signal_number) const;
  // Sends `signal_number` to teldup alone, which passes it on to a running
  // program.
  void signal_teldup(int signal_number) const;

  // What the run has printed so far.
  const std::string& output_so_far();

  // True once the run has ended; never waits.
  bool has_ended();

  // True when the run ends within `limit`; otherwise it is killed, with the
  // programs it started, and the answer is false.
  bool ends_within(std::chrono::milliseconds limit);

  // Waits for the run to end.
  ProgramResult wait();

 private:
  // Takes in what the pipe holds now; true once the run has closed it.
  bool read_output();

  pid_t child_ = -1;
  int output_descriptor_ = -1;
  int error_descriptor_ = -1;
  std::string output_;
  std::string errors_;
  std::optional<int> wait_status_;
  std::optional<ProgramResult> result_;
};

}  // namespace teldup
