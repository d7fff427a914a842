// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/facts_grid.h"

#include "core/language/language_lines.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace {

// Rows and columns stand for the factors 1 to 9. Facts are indexed from 0, so the fact 3 × 7 sits
// at [2][6].
constexpr int factors = 9;
// Every row and column is exactly this size, and the table's fixed size is worked out from it.
constexpr int cellSize = 26;
constexpr QSize legendSwatchSize(14, 14);

struct LegendEntry {
    FactBand band;
    LanguageLine line;
};

// The legend rows appear under the grid in this order.
constexpr std::array<LegendEntry, 4> legend{{
    {FactBand::BelowHalf, LanguageLine::FactsBelowHalf},
    {FactBand::HalfToMost, LanguageLine::FactsHalfToMost},
    {FactBand::Most, LanguageLine::FactsMost},
    {FactBand::NotTried, LanguageLine::FactsNotTried},
}};

QLabel* legendSwatch(FactBand band, QWidget* parent) {
    auto* swatch = new QLabel(parent);
    swatch->setFixedSize(legendSwatchSize);
    // A QLabel paints the palette's Window colour behind itself only when auto-fill is on.
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, factBandColour(band));
    swatch->setPalette(palette);
    return swatch;
}

} // namespace

// NotTried, and any value outside the four cases, falls through to grey.
QColor factBandColour(FactBand band) {
    switch (band) {
    case FactBand::BelowHalf:
        return QColor(0xE5, 0x73, 0x73);
    case FactBand::HalfToMost:
        return QColor(0xFF, 0xD5, 0x4F);
    case FactBand::Most:
        return QColor(0x81, 0xC7, 0x84);
    case FactBand::NotTried:
        break;
    }
    return QColor(0xE0, 0xE0, 0xE0);
}

FactsGrid::FactsGrid(const LanguageLines& languageLines, QWidget* parent)
    : QWidget(parent), lines(languageLines) {
    setObjectName(QStringLiteral("factsGrid"));
    grid = new QTableWidget(factors, factors, this);
    grid->setObjectName(QStringLiteral("factsTable"));
    grid->setAccessibleName(lines.text(LanguageLine::FactsGrid));
    // The fixed size set below shows all 81 cells, so the scroll bars are turned off.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QStringList heads;
    for (int factor = 1; factor <= factors; ++factor)
        heads.append(QString::number(factor));
    grid->setHorizontalHeaderLabels(heads);
    grid->setVerticalHeaderLabels(heads);
    // Fixed sections with the default and minimum size both at cellSize keep every cell the same
    // size.
    for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultSectionSize(cellSize);
        header->setMinimumSectionSize(cellSize);
    }
    // The size is the header plus nine cells plus both frame edges. With a 20-pixel row header and
    // a 1-pixel frame, the width is 20 + 234 + 2 = 256.
    grid->setFixedSize(grid->verticalHeader()->sizeHint().width() + factors * cellSize +
                           2 * grid->frameWidth(),
                       grid->horizontalHeader()->sizeHint().height() + factors * cellSize +
                           2 * grid->frameWidth());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(lines.text(LanguageLine::FactsGrid), this));
    layout->addWidget(grid);
    for (const LegendEntry& entry : legend) {
        auto* row = new QHBoxLayout;
        row->addWidget(legendSwatch(entry.band, this));
        // A stretch factor of 1 gives the label the row's spare width, while the swatch keeps its
        // fixed size.
        row->addWidget(new QLabel(lines.text(entry.line), this), 1);
        layout->addLayout(row);
    }
    layout->addStretch();
}

// Each call puts a new item into each of the 81 cells, so the grid shows only the latest figures.
void FactsGrid::showFacts(const FactsTable& facts) {
    const QString cellName = lines.text(LanguageLine::FactsCellName);
    for (int first = 0; first < factors; ++first) {
        for (int second = 0; second < factors; ++second) {
            const Tally& tries = facts[std::size_t(first)][std::size_t(second)];
            auto* cell =
                new QTableWidgetItem(tries.total() ? QString::number(tries.total()) : QString());
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setBackground(factBandColour(factBand(tries)));
            // Black text stays readable on all four band colours, whatever the theme.
            cell->setForeground(Qt::black);
            // Each chained arg call fills the lowest remaining marker, so the markers take, in
            // order: the row factor, the column factor, the percent right with no decimals, and
            // the number of tries.
            const QString named = cellName.arg(first + 1)
                                      .arg(second + 1)
                                      .arg(tries.percentRight(), 0, 'f', 0)
                                      .arg(tries.total());
            cell->setToolTip(named);
            // Screen readers get the same text as the tooltip.
            cell->setData(Qt::AccessibleTextRole, named);
            grid->setItem(first, second, cell);
        }
    }
}
