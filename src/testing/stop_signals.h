#pragma once

// Break signals for tests: none, one the test asks for by hand, and one that
// asks for a stop from a given question on.

#include "platform/break_signal.h"

namespace teldup {

// Never asks for a stop.
class NoStop : public BreakSignal {
 public:
  StopRequest stop_request() const override { return StopRequest::kNone; }
};

// A break that the test asks for by setting `is_requested`.
class ManualBreakSignal : public BreakSignal {
 public:
  StopRequest stop_request() const override {
    return is_requested ? StopRequest::kBreak : StopRequest::kNone;
  }
  bool is_requested = false;
};

// Asks for `request` from its `first_stop`-th question on, so that a test can
// stop an operation at each of its steps in turn.
class StopFromQuestion : public BreakSignal {
 public:
  explicit StopFromQuestion(int first_stop, StopRequest request = StopRequest::kBreak)
      : first_stop_(first_stop), request_(request) {}
  StopRequest stop_request() const override {
    return ++questions_ >= first_stop_ ? request_ : StopRequest::kNone;
  }

 private:
  int first_stop_;
  StopRequest request_;
  mutable int questions_ = 0;
};

}  // namespace teldup
