// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/teacher_access.h"

#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "core/settings/teacher_password.h"
#include "platform/platform.h"

#include <QElapsedTimer>
#include <utility>

TeacherAccess::TeacherAccess(Clock clock) : clock(std::move(clock)) {}

qint64 TeacherAccess::steadyMilliseconds() {
    // The timer starts on the first call and only differences between readings are used, so where
    // it starts does not matter.
    static QElapsedTimer sinceStart = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return sinceStart.elapsed();
}

void TeacherAccess::trustNow() {
    trustedSince = clock();
}

bool TeacherAccess::admit(const LanguageLines& lines) {
    // The setting is read afresh on each call, so a password set or cleared since takes effect at
    // once.
    const QString stored = Settings().text(Setting::TeacherPassword);
    if (stored.isEmpty())
        return true;
    // Trust lasts from the last right password or trustNow; for example, trusted at 5000 ms, the
    // prompt comes back at 605000 ms.
    if (trustedSince && clock() - *trustedSince < trustMilliseconds)
        return true;
    Platform& platform = Platform::instance();
    const QString caption = lines.text(LanguageLine::TeacherPassword);
    // The loop ends only on a right password, a cancel or an unusable stored one; a wrong password
    // asks again.
    for (;;) {
        const std::optional<QString> typed =
            platform.askPassword(caption, lines.text(LanguageLine::TeacherPasswordPrompt));
        if (!typed)
            return false;
        // A password typed during the pause is not judged at all: the right
        // one is not called wrong, and the pause does not grow with it.
        if (lastWrongTry && clock() - *lastWrongTry < waitAfterWrongMilliseconds) {
            platform.showMessage(caption, lines.text(LanguageLine::WaitBeforeNextPassword),
                                 MessageKind::Information);
            continue;
        }
        switch (checkTeacherPassword(stored, *typed)) {
        case PasswordCheck::Right:
            trustNow();
            // Clearing the last wrong try lets the next prompt, once trust has run out, judge at
            // once.
            lastWrongTry.reset();
            return true;
        case PasswordCheck::Wrong:
            // Each judged wrong try starts the pause from now; for example, wrong at 2000 ms means
            // tries before 3000 ms are not judged.
            lastWrongTry = clock();
            platform.showMessage(caption, lines.text(LanguageLine::WrongTeacherPassword),
                                 MessageKind::Warning);
            break;
        case PasswordCheck::Unusable:
            platform.showMessage(caption, lines.text(LanguageLine::UnusableTeacherPassword),
                                 MessageKind::Error);
            return false;
        }
    }
}
