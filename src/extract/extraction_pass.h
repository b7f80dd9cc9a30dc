#pragma once

#include "config/run_config.h"
#include "platform/run_context.h"

namespace teldup {

// The extraction pass: reads every record of the USERS file once, in file
// order, and writes the work file "REPORT.$$$" from empty with one listing
// line per phone number found — the business phone, the home phone, and up
// to two caller-ID numbers noted in the comment as "CI:" — two to four lines
// per user. Shows "Processing user record #" with the record number rewritten
// in place and ends the console line after the last record. Every failure
// (opening, reading, writing, closing) raises RunError; the USERS file is
// never created or written.
void run_extraction_pass(RunContext& context, const RunConfig& config);

}  // namespace teldup
