// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_window.h"

#include "about/click_spot.h"
#include "about/credits_panel.h"
#include "core/settings/program_version.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/program_icon.h"
#include "platform/text_fit.h"
#include "platform/window_frame.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

namespace {

// The dialog's client area is fixed at 253 by 120, and every rectangle below lies inside it. For
// example, the OK button ends at 174 + 75 = 249 across and 88 + 25 = 113 down, and the credits end
// at 8 + 73 = 81 down, above the button's top at 88.
constexpr int clientWidth = 253;
constexpr int clientHeight = 120;
constexpr int iconSize = 32;
// The frame is 34 pixels square at the same corner as the 32-pixel icon, so its box reaches two
// pixels past the icon's right and bottom edges.
constexpr QRect iconFrameRect(8, 8, 34, 34);
constexpr QRect iconRect(8, 8, iconSize, iconSize);
// Over the nose of the program's icon.
constexpr QRect noseSpotRect(10, 20, 8, 5);
constexpr QRect creditsRect(48, 8, 200, 73);
constexpr QRect okButtonRect(174, 88, 75, 25);

// A heading of the credits, in bold.
QString creditsHeading(const LanguageLines& lines, LanguageLine line) {
    return QStringLiteral("<b>") + lines.text(line) + QStringLiteral("</b>");
}

// The credits as the window is made, headed in the pack's words; opening it
// adds the answer statistics.
QStringList creditsLines(const LanguageLines& lines) {
    // Each heading is followed by indented names, and two empty lines separate the groups. The
    // trailing empty lines set apart the statistics lines that onShow appends after them.
    return {
        QStringLiteral("<b><nblue>%1</n></b>").arg(QLatin1String(programNameAndVersion)),
        QString(),
        QString(),
        creditsHeading(lines, LanguageLine::CreditsProgramming),
        QStringLiteral("  Ilse Marwood"),
        QStringLiteral("  Teodor Brannock"),
        QString(),
        QString(),
        creditsHeading(lines, LanguageLine::CreditsBetaTesting),
        QStringLiteral("  Nell Ashcombe"),
        QStringLiteral("  Rafe Quillby"),
        QString(),
        QString(),
        creditsHeading(lines, LanguageLine::CreditsSupport),
        QStringLiteral("  Mira Tolhurst"),
        QString(),
        QString(),
        QStringLiteral("<b>Brackenfold Technologies</b>"),
        QStringLiteral("     <u>www.brackenfold.example</u>"),
        QString(),
        QString(),
        QString(),
        QString(),
        creditsHeading(lines, LanguageLine::CreditsMadeIn),
        QString(),
        QString(),
        QString(),
        QString(),
    };
}

// For example, a label "Right" and a count "12" give "Right: <b>12</b>", with only the count in
// bold.
QString statisticsLine(const QString& label, const QString& count) {
    return label + QStringLiteral(": <b>") + count + QStringLiteral("</b>");
}

} // namespace

// The controls must exist before onCreate gives them text and lines, so createControls comes
// first.
AboutWindow::AboutWindow(const LanguageLines& lines, QWidget* parent)
    : QDialog(parent), lines(lines) {
    setObjectName(QStringLiteral("aboutWindow"));
    createControls();
    runHandler([this] { onCreate(); });
}

void AboutWindow::createControls() {
    makeFixedDialog(*this, clientWidth, clientHeight);

    iconFrame = new QFrame(this);
    iconFrame->setObjectName(QStringLiteral("iconFrame"));
    iconFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    iconFrame->setGeometry(iconFrameRect);

    icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setGeometry(iconRect);

    noseSpot = new ClickSpot(this);
    noseSpot->setObjectName(QStringLiteral("noseSpot"));
    noseSpot->setGeometry(noseSpotRect);

    credits = new CreditsPanel(this);
    credits->setObjectName(QStringLiteral("credits"));
    credits->setGeometry(creditsRect);
    // Black is only the starting background; onShow sets the button-face colour once the window is
    // shown.
    credits->setTextColour(colourFromText(QStringLiteral("clWindowText")));
    credits->setBackgroundColour(colourFromText(QStringLiteral("clBlack")));
    credits->setGradientStart(colourFromText(QStringLiteral("clBlack")));
    credits->setGradientEnd(colourFromText(QStringLiteral("clBlack")));
    credits->setUsesGradient(false);
    credits->setDrawsGlyph(false);
    credits->setGlyphLayout(CreditsPanel::GlyphLayout::Stretch);
    // At 1 millisecond the roll moves one pixel per tick, as fast as the timer can fire.
    credits->setFrameInterval(1);
    // With no lines yet, the panel is not rolling and only paints its colour until onCreate sets
    // the lines.
    credits->setActive(true);

    okButton = new QPushButton(this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(okButtonRect);
    okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    // As the default button, OK is pressed by Enter.
    okButton->setDefault(true);

    // The click spot lies over the icon, so it must be above it to be clicked.
    noseSpot->raise();
    placeWhenShown(*this);
    // The connections need the control pointers made above, so they come last.
    connectHandlers();
}

void AboutWindow::connectHandlers() {
    connectHandler(noseSpot, &ClickSpot::clicked, this, &AboutWindow::onNoseClicked);
    connectHandler(credits, &CreditsPanel::pressed, this, &AboutWindow::onCreditsPressed);
    connectHandler(credits, &CreditsPanel::released, this, &AboutWindow::onCreditsReleased);
    // OK only accepts the dialog; it has no handler of its own.
    connectHandler(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutWindow::onCreate() {
    setWindowTitle(lines.text(LanguageLine::AboutCaption));
    // The "&" prefix makes the text's first letter the button's keyboard mnemonic.
    setFittedText(*okButton, QStringLiteral("&") + lines.text(LanguageLine::Ok));
    // setLines replaces any lines and restarts the roll from the bottom edge.
    credits->setLines(creditsLines(lines));
}

void AboutWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window given back by the desktop (un-minimised) is not opened anew.
    if (!event->spontaneous())
        runHandler([this] { onShow(); });
}

void AboutWindow::onShow() {
    // The picture is made at show time, using the device pixel ratio of the screen the window is
    // on.
    icon->setPixmap(programPicture(iconSize, devicePixelRatioF()));
    // Each addLine restarts the roll, so after both lines it starts again from the bottom, with
    // the right and wrong counts last.
    credits->addLine(statisticsLine(lines.text(LanguageLine::RightAnswers),
                                    settings.answerCountText(Verdict::Right)));
    credits->addLine(statisticsLine(lines.text(LanguageLine::WrongAnswers),
                                    settings.answerCountText(Verdict::Wrong)));
    credits->setBackgroundColour(colourFromText(QStringLiteral("clBtnFace")));
}

void AboutWindow::onNoseClicked() {
    // The path is built from the program folder at each click; a missing file is left to playWave.
    Platform::instance().playWave(programFile(programFolder(), QStringLiteral("nose.wav")));
}

// Holding a mouse button down on the credits stops the roll, so that a line
// can be read.
void AboutWindow::onCreditsPressed() {
    // An interval of 0 stops the roll timer where it is, through updateRollTimer.
    credits->setFrameInterval(0);
}

// Going back to 1 millisecond restarts the timer, and the roll goes on from where it stopped.
void AboutWindow::onCreditsReleased() {
    credits->setFrameInterval(1);
}
