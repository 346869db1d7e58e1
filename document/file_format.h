#pragma once

// The test file: a header line of five settings, then seven lines for each question. Plain
// for names ending in "txt", every line scrambled otherwise. docs/file-format.md describes it.

#include "document/file_reader.h"
#include "document/file_variant.h"
#include "document/file_writer.h"
#include "document/scrambler.h"
