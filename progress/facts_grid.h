// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/answer_log.h"

#include <QWidget>

class LanguageLines;
class QTableWidget;

// The times tables of level-1 multiplication at a glance: a row for each
// first factor and a column for each second, each fact coloured by how often
// it was right at the first try and showing how often it was tried, with a
// legend of the colours below. A weak table shows as a coloured row and
// column.
class FactsGrid : public QWidget {
    Q_OBJECT

public:
    FactsGrid(const LanguageLines& lines, QWidget* parent = nullptr);

    void showFacts(const FactsTable& facts);

private:
    const LanguageLines& lines;
    QTableWidget* grid = nullptr;
};

// The colour a band of facts is shown in.
QColor factBandColour(FactBand band);
