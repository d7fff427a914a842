// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/practice/missed_questions.h"

#include <algorithm>

// A right first try at a question not in line changes nothing. For one in line, a wrong try sets
// its count back to 0 and either kind replaces its wait; for example wrong, right, wrong, right,
// right takes it out only at the last.
void MissedQuestions::recordFirstTry(const QString& question, bool right, int wait) {
    const auto waiting = std::find_if(
        line.begin(), line.end(), [&](const Waiting& entry) { return entry.question == question; });
    if (waiting == line.end()) {
        if (!right)
            line.append({question, 0, wait});
        return;
    }
    waiting->rightFirstTries = right ? waiting->rightFirstTries + 1 : 0;
    waiting->wait = wait;
    if (waiting->rightFirstTries == rightFirstTriesToMakeGood)
        line.erase(waiting);
}

int MissedQuestions::spreadWait(const QString& question, int drawn, int shortest,
                                int longest) const {
    // Waits are tried from `drawn` upward, wrapping to `shortest`. With shortest 2, longest 4 and
    // drawn 3, the order is 3, 4, 2. If all are taken, `drawn` is kept.
    const int choices = longest - shortest + 1;
    for (int offset = 0; offset < choices; ++offset) {
        const int wait = shortest + (drawn - shortest + offset) % choices;
        const bool taken = std::any_of(line.begin(), line.end(), [&](const Waiting& entry) {
            return entry.question != question && entry.wait == wait;
        });
        if (!taken)
            return wait;
    }
    return drawn;
}

bool MissedQuestions::contains(const QString& question) const {
    return std::any_of(line.begin(), line.end(),
                       [&](const Waiting& entry) { return entry.question == question; });
}

std::optional<QString> MissedQuestions::due() const {
    // Waits can fall below 0, so the earliest entry at or under 0 is the one due.
    const auto waited = std::find_if(line.begin(), line.end(),
                                     [](const Waiting& entry) { return entry.wait <= 0; });
    if (waited == line.end())
        return std::nullopt;
    return waited->question;
}

void MissedQuestions::asked(const QString& question) {
    // The asked question keeps its own wait.
    for (Waiting& entry : line) {
        if (entry.question != question)
            --entry.wait;
    }
}

QStringList MissedQuestions::questions() const {
    QStringList listed;
    for (const Waiting& entry : line)
        listed.append(entry.question);
    return listed;
}

QStringList stillMissed(const QList<LoggedAnswer>& answers, Operation operation, Level level) {
    MissedQuestions missed;
    for (const LoggedAnswer& answer : answers) {
        // Only the names are returned, so the wait given here does not matter.
        if (answer.attempt == 1 && answer.operation == operation && answer.level == level)
            missed.recordFirstTry(answer.question, answer.right, 0);
    }
    return missed.questions();
}
