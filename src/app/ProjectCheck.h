#pragma once

#include <QString>

#include <cstdio>

// "telorix --check PROJECT": loads the project without a window and
// prints one line per instrument with the compile result of its source,
// and one line per picture file that cannot be read (the code stays).
// 0 when every non-empty source compiles, 1 when one does not, 2 when the
// file cannot be read.
int checkProject(const QString& fileName, std::FILE* out, std::FILE* err);
