#pragma once

// The rows the printed pages are made of: a row knows its height and paints itself at a top
// given later, when the page flow has placed it. RowMaker lays out text for one paged device.

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace vopralis {

inline constexpr double kBodyPoints = 12;
inline constexpr double kTitlePoints = 16;
inline constexpr double kVariantPoints = 14;

// One row of a block: its height and how it paints itself with its top at y.
struct Row {
    double height = 0;
    std::function<void(QPainter&, double y)> paint;
};

// Text with the line breaks a text box stores as line separators, for QTextLayout.
QString PrintableText(const QByteArray& bytes);

// The pupil's line for name and class.
QString NameLine();

class RowMaker {
public:
    explicit RowMaker(QPagedPaintDevice& device) : m_device(device) {}

    QPagedPaintDevice& device() const { return m_device; }
    double mm(double millimetres) const;

    // The lines of a paragraph at x, wrapped to the width; `label`, if any, stands before the
    // first line at labelX.
    QList<Row> paragraph(const QString& text, const QFont& font, double x, double width,
                         Qt::Alignment alignment = Qt::AlignLeft, const QString& label = {},
                         double labelX = 0) const;
    static Row space(double height) { return {height, {}}; }

private:
    QPagedPaintDevice& m_device;
};

}  // namespace vopralis
