#pragma once

#include "AppFixture.h"
#include "PageSwitch.h"
#include "PageTabBar.h"

#include <QApplication>
#include <QTest>

// On the "Bearbeiten" page with the window active, as a user who edits.
class EditPageTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        form->mainTabs->selectTab(PageSwitch::PageEdit);
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        settle();
    }
    // Lets what a click or a key started take place.
    static void settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
};
