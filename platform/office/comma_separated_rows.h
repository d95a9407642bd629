#pragma once
// A comma-separated file of many rows written by a few threads at once.
// Reading a large screen's cells (each text a block of memory of its own,
// spread over memory) and encoding them takes several times as long as the
// file's write itself: runs of rows are encoded into memory side by side,
// each by a thread of its own, and the calling thread writes the runs to
// the file in their order as they are done. The file's bytes are those of
// one writer writing every row in turn.

#include "office/comma_separated_writer.h"

#include <QIODevice>
#include <functional>

namespace veltra::office {

// Writes rows 0 to rowCount - 1: `writeRows(out, first, end)` writes rows
// first to end - 1, in order, into the writer it is given. With
// `oneThread`, or for a small file, or on a processor of one core, every
// row is written on the calling thread; otherwise `writeRows` is called on
// several threads at once and must only read what they share (nothing that
// reports through the user interface). An exception from it ends the file
// where it stands and is thrown again here. False when a write to the file
// failed.
bool writeCommaSeparatedRows(QIODevice& file, int rowCount, int cellsPerRow, bool oneThread,
                             const std::function<void(CommaSeparatedWriter&, int, int)>& writeRows);

} // namespace veltra::office
