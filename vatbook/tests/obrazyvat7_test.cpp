// A picture of the VAT-7 return editor as a bookkeeper sees it, made by the VAT library's
// picture program (scripts/pictures.sh).

#include "faktury.h"

#include "vatbook/tfrmvat7.h"

#include "testing/pictures.h"

#include <ui/mdi.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

KELM_PICTURE(ObrazyVAT7, TheReturnEditorComputed)
{
    const QString folder = testenv::pictureFolder();
    Faktury f;
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(1280, 800);
    glowne->show();
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż krajowa"));
    const char *netto[] = {"12500.00", "845.50", "3100.00"};
    for (int i = 0; i < 3; ++i) {
        const int fs = f.faktura(true, rej, QStringLiteral("FS/%1/03/2010").arg(i + 1), 3);
        const QString n = QString::fromLatin1(netto[i]);
        f.linia(true, fs, n, (*sys::Decimal::parse(n) * *sys::Decimal::parse(QStringLiteral("0.22"))).toString());
    }
    CRejestr::vVAT7MDI(nullptr);
    ASSERT_NE(frmVAT7, nullptr);
    frmVAT7->btnDodajVAT7Click();
    ASSERT_NE(frmVAT7Dane, nullptr);
    frmVAT7Dane->vUstawOkres(3);
    frmVAT7Dane->btnPobierzClick();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/vat7-pozycje.png")));
    frmVAT7Dane->pgcStrony->setCurrentIndex(0);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/vat7-naglowek.png")));
    frmVAT7Dane->btnAnulujClick();
    QCoreApplication::processEvents();
}

} // namespace
