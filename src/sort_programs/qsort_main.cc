// qsort: sorts a text file on column keys written /+c:l.

#include "sort_programs/program_main.h"

int main(int argc, char** argv) {
  return teldup::sort_program_main(teldup::SortDialect::kQsort, argc, argv);
}
