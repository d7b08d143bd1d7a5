#pragma once
// The small progress window shown while a dataset whose last opening was slow opens again.
// The opening runs on this thread, so the gauge shows an estimate from the expected time.

#include <QWidget>

class QLabel;
class QTimer;

namespace ui {
class Gauge;
}

class TfrmCzekaj : public QWidget {
    Q_OBJECT
public:
    // `iSekundy` is the expected time, `iKrok` the timer step in milliseconds.
    TfrmCzekaj(QWidget *owner, int iSekundy, int iKrok);
    ~TfrmCzekaj() override;

    ui::Gauge *cgQuery = nullptr;
    QLabel *Label1 = nullptr;
    QTimer *MyTimer = nullptr;

    int iKroki() const { return m_kroki; }
    int iWykonane() const { return m_wykonane; }

public slots:
    // One timer step: advances the gauge, or closes the window once every step is done.
    void tick();

private:
    int m_kroki = 0;
    int m_wykonane = 0;
};

extern TfrmCzekaj *frmCzekaj;
