#pragma once

// Files made to keep a reader busy, written by the tests and benchmarks themselves.

#include <QByteArray>

namespace vopralis::testing {

// A progressive JPEG of side x side flat grey pixels whose last scan comes `repeats` more
// times: each repetition is a few bytes, yet the decoder walks every block again for it
// (2048 x 2048 with 1000 repetitions takes seconds).
QByteArray RepeatedScanJpeg(int side, int repeats);

// A placeable Windows metafile of `records` filled polygons of `points` points each, over a
// 1000 x 1000 unit frame; converting and drawing it takes seconds for 20,000 records.
QByteArray ManyRecordWmf(int records, int points = 16);

// An enhanced metafile of `records` filled polygons of `points` points each, 400 x 400 pixels.
QByteArray ManyRecordEmf(int records, int points = 16);

}  // namespace vopralis::testing
