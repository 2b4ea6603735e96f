/*
 * Shows the fetch, file select, print and about dialogs at 14 point in German and English and
 * measures where their controls ended up. Each case makes its dialog through a function, so it is
 * built only after the catalog has been loaded for the language and the larger font is in force.
 * Once the window is exposed, expectLaidOut walks its controls and compares their rectangles in
 * dialog coordinates. Program state, printers and messages are shared by all eight runs; the
 * catalog is loaded anew for each language.
 */
#include "app/dialogs/frm_about.h"
#include "app/dialogs/frm_fetch.h"
#include "app/dialogs/frm_file_select.h"
#include "app/printing/frm_print.h"
#include "core/build_info.h"
#include "core/common/date_time.h"
#include "core/presentation/catalog.h"
#include "printing/print_test_support.h"
#include "recording_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace brisowell;
using namespace brisowell::app;
using namespace brisowell::testing;

namespace {

// The application font at a size for the time of a test, so dialogs made meanwhile take it.
class AppFont {
public:
    explicit AppFont(qreal points) : m_saved(QApplication::font())
    {
        // Only the point size changes; family and style come from the saved font.
        QFont large = m_saved;
        large.setPointSizeF(points);
        QApplication::setFont(large);
    }
    ~AppFont() { QApplication::setFont(m_saved); }
    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    QFont m_saved;
};

// Where a control lies in the dialog's coordinates.
QRect inDialog(const QWidget* control, const QWidget* dialog)
{
    // mapTo needs the dialog to be an ancestor of the control. It brings controls nested in
    // different containers into one coordinate system, where their rectangles can be compared.
    return QRect(control->mapTo(dialog, QPoint(0, 0)), control->size());
}

// The controls a user sees and works with: labels, buttons, boxes and lists. Frames and
// containers hold others and so overlap them by design.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w)
           || w->inherits("QAbstractItemView");
}

// Checks every visible control of a shown dialog: inside it, clear of the others, and
// labels and buttons at least as wide as their text needs.
void expectLaidOut(QDialog& dialog)
{
    // Controls checked so far. Each new one is compared with these alone, so every pair is tested
    // once: four controls give 0 + 1 + 2 + 3 = 6 comparisons.
    std::vector<const QWidget*> placed;
    for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        // The arrows of a spin box or combo box lie inside their owner.
        if (!control->isVisibleTo(&dialog) || !isControl(control) || isControl(control->parentWidget()))
            continue;
        // Parts of an UpDown are passed over by their owner's class name, which inherits() needs
        // with its namespaces.
        if (control->parentWidget() && control->parentWidget()->inherits("brisowell::app::UpDown"))
            continue;
        const std::string name = control->objectName().toStdString();
        const QRect r = inDialog(control, &dialog);
        EXPECT_TRUE(dialog.rect().contains(r)) << name << " lies outside";
        // Controls may touch: one covering columns 0 to 9 does not intersect a neighbour that
        // starts at 10.
        for (const QWidget* other : placed)
            EXPECT_FALSE(r.intersects(inDialog(other, &dialog)))
                << name << " overlaps " << other->objectName().toStdString();
        placed.push_back(control);
        if (qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control)) {
            EXPECT_GE(control->width(), control->minimumSizeHint().width()) << name << " is cut";
            EXPECT_GE(control->height(), control->minimumSizeHint().height()) << name << " is cut";
        }
    }
    // A dialog without visible controls would pass the loop unchecked, so at least three must have
    // been found.
    EXPECT_GT(placed.size(), 2u) << "the dialog shows its controls";
}

TEST(DialogLayout, ControlsFitAtALargeFont)
{
    ProgramState state;
    state.build = defaultBuildSettings();
    state.build.authorUrl = "https://author.example.net/brisowell/";
    state.build.adviserUrl = "https://adviser.example.net/";
    FakePrinters printers;
    printers.list = {{"A printer with a rather long queue name", "Treiber A", false}};
    printers.defaultName = printers.list.front().name;
    RecordingMessages messages;

    struct Case {
        const char* dialog;
        const char* why;
        std::function<std::unique_ptr<QDialog>(const ProgramState&)> make;
    };
    const Case cases[] = {
        {"fetch", "four lists with their labels and a button row",
         [](const ProgramState& s) {
             auto d = std::make_unique<frmFetch>();
             d->applyCaptions(s.catalog.captions);
             // A fixed moment, the afternoon of a leap day, instead of the current time.
             d->fillLists(DateTime::FromParts(2024, 2, 29, 13, 5, 0));
             return std::unique_ptr<QDialog>(std::move(d));
         }},
        {"file select", "folder lists grow with the font and keep their designed least size",
         [](const ProgramState& s) { return std::unique_ptr<QDialog>(std::make_unique<frmFileSelect>(s)); }},
        {"print", "right-aligned labels before boxes with arrows; the longest label sets the width",
         [&](const ProgramState& s) {
             auto d = std::make_unique<frmPrint>(s, printers, messages);
             d->Load();
             return std::unique_ptr<QDialog>(std::move(d));
         }},
        {"about", "wrapped description and notice beside the icon and the OK button",
         [](const ProgramState& s) { return std::unique_ptr<QDialog>(std::make_unique<frmAbout>(s)); }},
    };
    for (const char* language : {"de", "en"}) {
        CatalogLoadForLanguage(state.catalog, language, state.build);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.dialog) + " (" + language + "): " + c.why);
            // Declared before the dialog and so destroyed after it: the old font returns once the
            // dialog is gone, even when the ASSERT below leaves the test early.
            const AppFont font(14);
            std::unique_ptr<QDialog> dialog = c.make(state);
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            expectLaidOut(*dialog);
        }
    }
}

} // namespace
