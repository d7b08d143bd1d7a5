#include "gauge.h"

#include <algorithm>

namespace ui {

Gauge::Gauge(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setFormat(QStringLiteral("%p%"));
    setAlignment(Qt::AlignCenter);
}

void Gauge::setProgress(int value)
{
    // QProgressBar ignores a value outside its range; a gauge shows it as full or empty.
    setValue(std::clamp(value, minimum(), maximum()));
}

QColor Gauge::foreColor() const
{
    return palette().color(QPalette::Highlight);
}

void Gauge::setForeColor(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Highlight, colour);
    setPalette(p);
}

} // namespace ui
