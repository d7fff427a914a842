#pragma once

#include "core/language_lines.h"
#include "core/settings_store.h"

#include <QWidget>
#include <memory>

class TiledWallpaper;

// The main window: the practice screen with its three screens.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    SettingsStore& store() { return *settingsStore; }
    LanguageLines& lines() { return *languageLines; }
    TiledWallpaper& wallpaper() { return *wallpaperControl; }

    void FormCreate();

private:
    void createControls();

    std::unique_ptr<SettingsStore> settingsStore;
    std::unique_ptr<LanguageLines> languageLines;
    TiledWallpaper* wallpaperControl = nullptr;
};
