#pragma once

// The test file: a header line of five settings, then seven lines for each question. Plain
// for names ending in "txt", every line scrambled otherwise. docs/file-format.md describes it.

#include "scrambler.h"
#include "test_file_reader.h"
#include "test_file_variant.h"
#include "test_file_writer.h"
