// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

class LanguageLines;

// The door to the teacher's windows. While a teacher's password is set, it
// asks for it, and once it was typed right trusts the teacher for ten
// minutes; the program's end ends the trust too. A wrong password is said
// so, and for a second after it no password is judged, so that guessing is
// slow: one typed then is asked again after a word to wait. Without a
// password set, everyone is let in.
class TeacherAccess {
public:
    // The steady time in milliseconds; tests give their own.
    using Clock = std::function<qint64()>;

    explicit TeacherAccess(Clock clock = steadyMilliseconds);

    // Whether the teacher may go on: asks for the password when one is set
    // and the trust has run out; false when cancelled or when no password
    // can open the stored one.
    bool admit(const LanguageLines& lines);
    // Trusts the teacher who has just set a password, as they know it.
    void trustNow();

    static constexpr qint64 trustMilliseconds = 10 * 60 * 1000;
    static constexpr qint64 waitAfterWrongMilliseconds = 1000;

private:
    static qint64 steadyMilliseconds();

    Clock clock;
    std::optional<qint64> trustedSince;
    std::optional<qint64> lastWrongTry;
};
