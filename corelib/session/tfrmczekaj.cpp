/*
 * Estimates progress by counting timer ticks. The constructor turns the expected seconds and the
 * step into a number of ticks, and each tick moves the gauge by one share until the count is
 * reached and the window closes. Closing also deletes the object, so a pointer kept elsewhere must
 * not be used afterwards; the destructor clears the global one.
 */
#include "tfrmczekaj.h"

#include <ui/gauge.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TfrmCzekaj *frmCzekaj = nullptr;

TfrmCzekaj::TfrmCzekaj(QWidget *owner, int iSekundy, int iKrok)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmCzekaj"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Prosze czekać trwa pobieranie danych"));
    setFixedSize(560, 64);

    cgQuery = new ui::Gauge(this);
    cgQuery->setObjectName(QStringLiteral("cgQuery"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    MyTimer = new QTimer(this);
    MyTimer->setObjectName(QStringLiteral("MyTimer"));

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(6, 4, 6, 4);
    uklad->addWidget(Label1);
    uklad->addWidget(cgQuery);

    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        const QRect obszar = ekran->availableGeometry();
        move(obszar.center() - QPoint(width() / 2, height() / 2));
    }

    // For 10 seconds and a step of 250 ms this gives 10 * 1000 / 250 = 40 ticks. A step of zero or
    // less gives 0 instead of a division by it.
    m_kroki = iKrok > 0 ? iSekundy * 1000 / iKrok : 0;
    Label1->setText(QStringLiteral(" Proszę czekać , trwa pobieranie danych"));
    connect(MyTimer, &QTimer::timeout, this, &TfrmCzekaj::tick);
    if (iSekundy > 0 && iKrok > 0) {
        cgQuery->setProgress(0);
        MyTimer->start(iKrok);
    }
}

TfrmCzekaj::~TfrmCzekaj()
{
    if (frmCzekaj == this)
        frmCzekaj = nullptr;
}

void TfrmCzekaj::tick()
{
    // With no steps to do this closes at once, which also keeps a zero count out of the division
    // below.
    if (m_wykonane >= m_kroki) {
        MyTimer->stop();
        close();
        return;
    }
    cgQuery->setProgress((m_wykonane + 1) * 100 / m_kroki);
    // Draws now, without waiting for the event loop to deliver a paint event.
    cgQuery->repaint();
    ++m_wykonane;
}
