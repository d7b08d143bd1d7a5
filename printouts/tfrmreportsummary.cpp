/*
 * Asks for a start character and a number of characters and keeps both in two members that the
 * caller reads after the window closes. The members start with the caller's values and change only
 * in actOk, which copies the spin boxes and closes with mrYes. After a cancel the getters
 * therefore still return what was passed in.
 */
#include "tfrmreportsummary.h"

#include "corelib/session/sesja.h"

#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

// The members take the arguments as they come, while the spin boxes pull them into their range.
// With iStart 0 the box shows 1: a cancel leaves iStart() at 0, accepting makes it 1.
TfrmReportSummary::TfrmReportSummary(QWidget *owner, const QString &sPole, int iStart, int iDlugosc)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint), m_iStart(iStart), m_iDlugosc(iDlugosc)
{
    setObjectName(QStringLiteral("frmReportSummary"));
    setWindowTitle(QStringLiteral("Określ warunki podsumowania danych."));
    auto *uklad = new QVBoxLayout(this);
    auto *notka = new QLabel(QStringLiteral("Wybierz sposób sumowania wydruku. Chcąc sumować na ciąg znaków \n"
                                            "należy ybrać znak początkowy oraz ilość znaków na które jest \n"
                                            "sumowanie.\n"
                                            "Aby zrezygnować z sumowania należy wprowadzić 0 i 0."),
                             this);
    notka->setObjectName(QStringLiteral("Memo1"));
    notka->setAlignment(Qt::AlignHCenter);
    // A note to read, not a field to type into.
    notka->setEnabled(false);
    uklad->addWidget(notka);
    lblField = new QLabel(QStringLiteral("Sumowanie po polu ") + sPole.toUpper(), this);
    lblField->setObjectName(QStringLiteral("lblField"));
    lblField->setAlignment(Qt::AlignHCenter);
    uklad->addWidget(lblField);
    auto *siatka = new QGridLayout;
    // The note's "0 i 0" cannot be typed: both fields take 1 to 100 only.
    auto spin = [this](const char *nazwa, int wartosc) {
        auto *s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(nazwa));
        // The range must come before the value: a new QSpinBox ends at 99, so a value of 100 set
        // first would be cut to 99.
        s->setRange(1, 100);
        s->setValue(wartosc);
        return s;
    };
    edtStart = spin("edtStart", iStart);
    edtLength = spin("edtLength", iDlugosc);
    siatka->addWidget(new QLabel(QStringLiteral("Początkowy znak sumowania"), this), 0, 0);
    siatka->addWidget(edtStart, 0, 1);
    siatka->addWidget(new QLabel(QStringLiteral("Ilość znaków sumowania"), this), 1, 0);
    siatka->addWidget(edtLength, 1, 1);
    uklad->addLayout(siatka);

    actOk = ui::namedAction(this, QStringLiteral("actOk"), QStringLiteral("Za&stosuj zmiany"), QKeySequence(QStringLiteral("Ctrl+S")),
                            QStringLiteral("Ctrl+S - Zastosuj wybrane"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj wybrane"));
    // The values are copied before done(), because the caller may read the getters as soon as
    // exec() returns.
    connect(actOk, &QAction::triggered, this, [this] {
        m_iStart = edtStart->value();
        m_iDlugosc = edtLength->value();
        done(mrYes);
    });
    connect(actAnuluj, &QAction::triggered, this, &TfrmReportSummary::reject);
    for (QSpinBox *s : {edtStart, edtLength})
        connect(s, &QAbstractSpinBox::editingFinished, this, [this, s] {
            // editingFinished comes on Enter and also when the box loses focus. Only on Enter does
            // the box still have the focus, so tabbing from one box to the other does not close
            // the window.
            if (s->hasFocus())
                actOk->trigger();
        });
    // The keys' captions stand above their buttons, at the right.
    const ui::ImageList *obrazki = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    QHBoxLayout *dol = ui::keyedButtonRow({{ui::pictureButton(QStringLiteral("btnOk"), actOk, obrazki, 14), "Ctrl+S"},
                                           {ui::pictureButton(QStringLiteral("btnAnuluj"), actAnuluj, obrazki, 0), "Esc"}});
    // The stretch at index 0 takes the free width and pushes the buttons to the right.
    dol->insertStretch(0, 100);
    uklad->addLayout(dol);
}
