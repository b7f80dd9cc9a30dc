/*
 * Maps a stop request to its status; every request but terminate and hang-up gives 130.
 */
#include "errors/exit_status.h"

namespace teldup {

int exit_status_for(StopRequest request) {
  switch (request) {
    case StopRequest::kTerminate:
      return 143;
    case StopRequest::kHangUp:
      return 129;
    default:
      return 130;
  }
}

}  // namespace teldup
