#pragma once

#include <QString>

// File names that instruments store are kept relative to the project folder
// when they lie in it, so a project can be moved together with its files.
// Both "/" and "\" separate folders.

// The folder part of Path including its trailing separator, or empty when
// the path has no separator or its file name has no extension ("anlage",
// "anlage."): such a path is not taken as a file in a folder.
QString extractFolder(const QString& path);

// Name without projectFolder when its folder is exactly projectFolder,
// otherwise Name unchanged.
QString makeRelative(const QString& name, const QString& projectFolder);

// Empty stays empty, a name with a folder stays as it is, a bare name gets
// projectFolder in front.
QString makeAbsolute(const QString& name, const QString& projectFolder);

// The extension of a file dialog's filter: ".csv" for "CSV-Dateien (*.csv)",
// the first one where it names several; empty for none ("*").
QString filterSuffix(const QString& filter);

// Name with Filter's extension added when its file name has none ("werte"
// becomes "werte.csv"); a name with any extension stays as it is.
QString withFilterSuffix(const QString& name, const QString& filter);
