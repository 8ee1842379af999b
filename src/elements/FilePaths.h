#pragma once

#include <QString>

// File names that instruments store are kept relative to the project folder
// when they lie in it, so a project can be moved together with its files.
// Both "/" and "\" separate folders.

// The folder part of Path including its trailing separator, or empty when
// the path has no separator or its file name has no extension ("anlage",
// "anlage."): such a path is not taken as a file in a folder.
QString ExtractFolder(const QString& Path);

// Name without ProjectFolder when its folder is exactly ProjectFolder,
// otherwise Name unchanged.
QString MakeRelative(const QString& Name, const QString& ProjectFolder);

// Empty stays empty, a name with a folder stays as it is, a bare name gets
// ProjectFolder in front.
QString MakeAbsolute(const QString& Name, const QString& ProjectFolder);

// The folder of the current project file with its trailing separator;
// empty until a project was opened or saved under a name.
const QString& ProjectFolder();
void SetProjectFolder(const QString& Folder);
