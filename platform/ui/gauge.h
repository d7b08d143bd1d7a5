#pragma once
// A progress gauge showing a percentage (0 to 100 unless the range is changed).

#include <QColor>
#include <QProgressBar>

namespace ui {

class Gauge : public QProgressBar {
    Q_OBJECT
public:
    explicit Gauge(QWidget *parent = nullptr);

    int progress() const { return value(); }
    // Values outside the range are taken as its nearer end.
    void setProgress(int value);
    // Adds to the progress (the start-up steps report their share this way).
    void addProgress(int value) { setProgress(progress() + value); }

    // The colour of the filled part.
    QColor foreColor() const;
    void setForeColor(const QColor &colour);
};

} // namespace ui
