#pragma once

#include <QString>

// What the sheets of one project share and their instruments read while
// they draw or open files. The sheet set owns it; its sheets, their
// canvases and backgrounds hold it too, since a sheet may outlive its set.
struct ProjectState {
    // True while the "Bearbeiten" page is shown.
    bool editMode = false;
    // The user's choice "Kompilierstatus", saved with the project.
    bool compileStateEnabled = true;
    // Whether the compile states are on show now.
    bool compileStateShown = false;
    // In a run: whether the instruments whose formula does not compile show
    // their state (the others keep their frames).
    bool brokenStateShown = false;
    // The project file's folder with its trailing "/", empty before the
    // first save: file names inside it are stored relative to it.
    QString folder;
};
