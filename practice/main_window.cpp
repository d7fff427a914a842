#include "practice/main_window.h"

#include "core/handler.h"
#include "core/startup_settings.h"
#include "platform/bitmap.h"
#include "platform/tiled_wallpaper.h"

namespace {

constexpr int clientWidth = 360;
constexpr int clientHeight = 165;

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TForm1"));
    createControls();
    runHandler([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::createControls() {
    setFixedSize(clientWidth, clientHeight);
    wallpaperControl = new TiledWallpaper(this);
    wallpaperControl->setGeometry(0, 0, clientWidth, clientHeight);
}

void TForm1::FormCreate() {
    settingsStore = std::make_unique<SettingsStore>();
    languageLines = std::make_unique<LanguageLines>();
    languageLines->Load(settingsStore->ReadString(Section::Interface,
                                                  QStringLiteral("Language Pack"), QString()));
    setWindowTitle(settingsStore->ReadString(Section::Interface, QStringLiteral("Caption"), {}));
    wallpaperControl->setBitmap(loadBitmap(
        settingsStore->ReadString(Section::Interface, QStringLiteral("Background Image"), {})));
}
