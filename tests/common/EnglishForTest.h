#pragma once

#include "UiLanguage.h"

// The program speaks English while this lives (build what is to be looked
// at after it), German again afterwards. Needs the application object.
class EnglishForTest {
public:
    EnglishForTest() {
        setUiLanguage(UiLanguage::English);
        loaded = installProgramTranslation(UiLanguage::English);
    }
    ~EnglishForTest() {
        removeProgramTranslation();
        setUiLanguage(UiLanguage::German);
    }
    EnglishForTest(const EnglishForTest&) = delete;
    EnglishForTest& operator=(const EnglishForTest&) = delete;
    bool loaded = false;
};
