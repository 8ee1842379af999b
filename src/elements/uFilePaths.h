#pragma once

#include <QString>

// File names that instruments store are kept relative to the project folder
// when they lie in it, so a project can be moved together with its files.
// Both "/" and "\" separate folders.

// The folder part of Path including its trailing separator, or empty. Only
// a path whose first "." lies in the name after the last separator counts
// as having a folder: "C:\a.b\anlage.tlrx" has none.
QString ExtractFolder(const QString& Path);

// Name without ProjectFolder when its folder is exactly ProjectFolder,
// otherwise Name unchanged.
QString MakeRelative(const QString& Name, const QString& ProjectFolder);

// Empty stays empty, a name with a folder stays as it is, a bare name gets
// ProjectFolder in front.
QString MakeAbsolute(const QString& Name, const QString& ProjectFolder);
