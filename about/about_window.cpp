#include "about/about_window.h"

#include "about/click_spot.h"
#include "about/credits_panel.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/program_icon.h"
#include "platform/window_frame.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

namespace {

constexpr int clientWidth = 253;
constexpr int clientHeight = 120;
constexpr int iconSize = 32;

const QStringList designTimeCredits{
    QStringLiteral("<b><nblue>Tallimo 2.00</n></b>"),
    QString(),
    QString(),
    QStringLiteral("<b>Programming:</b>"),
    QStringLiteral("  Ilse Marwood"),
    QStringLiteral("  Teodor Brannock"),
    QString(),
    QString(),
    QStringLiteral("<b>Beta Testing:</b>"),
    QStringLiteral("  Nell Ashcombe"),
    QStringLiteral("  Rafe Quillby"),
    QString(),
    QString(),
    QStringLiteral("<b>Support:</b>"),
    QStringLiteral("  Mira Tolhurst"),
    QString(),
    QString(),
    QStringLiteral("<b>Brackenfold Technologies</b>"),
    QStringLiteral("     <u>www.brackenfold.example</u>"),
    QString(),
    QString(),
    QString(),
    QString(),
    QStringLiteral("<b>Made in Larchmere</b>"),
    QString(),
    QString(),
    QString(),
    QString(),
};

QString statisticsLine(const QString& label, const QString& count) {
    return label + QStringLiteral(": <b>") + count + QStringLiteral("</b>");
}

} // namespace

AboutWindow::AboutWindow(const LanguageLines& lines, QWidget* parent)
    : QDialog(parent), lines(lines) {
    setObjectName(QStringLiteral("AboutWindow"));
    createControls();
    runHandler([this] { FormCreate(); });
}

void AboutWindow::createControls() {
    makeFixedDialog(*this, clientWidth, clientHeight);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 34, 34);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, iconSize, iconSize);

    Image2 = new ClickSpot(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(10, 20, 8, 5);
    connect(Image2, &ClickSpot::clicked, this, [this] { runHandler([this] { Image2Click(); }); });

    CRPanel1 = new CreditsPanel(this);
    CRPanel1->setObjectName(QStringLiteral("CRPanel1"));
    CRPanel1->setGeometry(48, 8, 200, 73);
    CRPanel1->SetFontColor(colourFromText(QStringLiteral("clWindowText")));
    CRPanel1->SetColor(colourFromText(QStringLiteral("clBlack")));
    CRPanel1->SetBeginColor(colourFromText(QStringLiteral("clBlack")));
    CRPanel1->SetEndColor(colourFromText(QStringLiteral("clBlack")));
    CRPanel1->SetUseGradient(false);
    CRPanel1->SetDrawGlyph(false);
    CRPanel1->SetGlyphDrawType(CreditsPanel::dgStrech);
    CRPanel1->SetInterval(1);
    CRPanel1->SetStrings(designTimeCredits);
    CRPanel1->SetActive(true);
    connect(CRPanel1, &CreditsPanel::OnMouseDown, this,
            [this] { runHandler([this] { CRPanel1MouseDown(); }); });
    connect(CRPanel1, &CreditsPanel::OnMouseUp, this,
            [this] { runHandler([this] { CRPanel1MouseUp(); }); });

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(174, 88, 75, 25);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // The click spot lies over the icon, so it must be above it to be clicked.
    Image2->raise();
    centreOnScreen(*this);
}

void AboutWindow::FormCreate() {
    setWindowTitle(lines.text(LanguageLine::AboutCaption));
    BitBtn1->setText(QStringLiteral("&") + lines.text(LanguageLine::Ok));
}

void AboutWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window given back by the desktop (un-minimised) is not opened anew.
    if (!event->spontaneous())
        runHandler([this] { FormShow(); });
}

void AboutWindow::FormShow() {
    Image1->setPixmap(programIcon().pixmap(QSize(iconSize, iconSize), devicePixelRatioF()));
    CRPanel1->AddString(statisticsLine(lines.text(LanguageLine::RightAnswers),
                                       settings.answerCountText(Verdict::Right)));
    CRPanel1->AddString(statisticsLine(lines.text(LanguageLine::WrongAnswers),
                                       settings.answerCountText(Verdict::Wrong)));
    CRPanel1->SetColor(colourFromText(QStringLiteral("clBtnFace")));
}

void AboutWindow::Image2Click() {
    Platform::instance().playWave(programFile(programFolder(), QStringLiteral("nose.wav")));
}

void AboutWindow::CRPanel1MouseDown() {
    CRPanel1->SetInterval(0);
}

void AboutWindow::CRPanel1MouseUp() {
    CRPanel1->SetInterval(1);
}
