// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/linked_parts.h"

#include "core/answer_log.h"
#include "platform/on_demand_parts.h"
#include "platform/platform.h"
#include "progress/progress_window.h"
#include "update/update_window.h"
#include "worksheet/worksheet_dialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Each part is made directly from code linked into this binary; each window part runs modally and
// returns when it closes.
class LinkedParts final : public OnDemandParts {
public:
    void playWave(const QString& path) override {
        QSoundEffect& effect = soundEffect();
        // Stopping first means a new cue cuts off the old sound, even when the new file is
        // missing.
        effect.stop();
        if (!QFileInfo(path).isFile()) {
            QApplication::beep();
            return;
        }
        effect.setSource(QUrl::fromLocalFile(path));
        effect.play();
    }

    bool choosePrinter(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        // The result is true only when the user accepts the dialog, which sets up the given
        // printer.
        return dialog.exec() == QDialog::Accepted;
    }

    std::unique_ptr<AnswerRecorder> openAnswerLog(const QString& path) override {
        return std::make_unique<AnswerLog>(path);
    }

    void runWorksheetDialog(const LanguageLines& lines, QWidget* parent) override {
        WorksheetDialog dialog(lines, parent);
        Platform::instance().runModal(dialog);
    }

    void runUpdateWindow(ProgramLook& look, QWidget* parent) override {
        UpdateWindow window(look, parent);
        Platform::instance().runModal(window);
    }

    void runProgressWindow(const QString& logPath, QWidget* parent) override {
        ProgressWindow window(logPath, parent);
        Platform::instance().runModal(window);
    }

private:
    // One program-wide sound, made on the first cue.
    QSoundEffect& soundEffect() {
        // The QPointer goes null if the application destroys the effect, so a fresh one is made on
        // the next cue.
        if (!sound) {
            // Owned by the application, so it goes before the audio system does.
            sound = new QSoundEffect(qApp);
            // A failed load is only reported later through the effect's status, so an error then
            // falls back to a beep.
            QObject::connect(sound, &QSoundEffect::statusChanged, sound, [this] {
                if (sound->status() == QSoundEffect::Error)
                    QApplication::beep();
            });
        }
        return *sound;
    }

    QPointer<QSoundEffect> sound;
};

} // namespace

OnDemandParts& linkedParts() {
    // This function-local static is made on the first call, and every caller shares it.
    static LinkedParts parts;
    return parts;
}

// The exported entry returns the same instance, so loading this binary as a module gives the same
// parts as linkedParts().
extern "C" Q_DECL_EXPORT OnDemandParts* TALLIMO_ON_DEMAND_ENTRY() {
    return &linkedParts();
}
