#pragma once

// Qt's own German texts for the standard dialogs and buttons (file, colour
// and font dialogs, "Abbrechen", ...), so they speak like the rest of the
// program. False when the translations are not installed.
bool installGermanQtTranslations();
