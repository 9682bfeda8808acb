#pragma once
// How the pages of the parameter editor make their controls: labels, controls
// bound to a column of the list screen's record, radio groups in columns and
// their click handlers (run after the control wrote its value).
#include "pos_parameters/tf_parametropdvempresa.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"

#include "ui/apperrors.h"
#include "ui/dbcontrols.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace rg::pdv::montagem {

inline QLabel* rotulo(QWidget* area, const char* nome, const char* texto)
{
    auto* l = new QLabel(QString::fromUtf8(texto), area);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// The control bound to the column of the editor's record.
template <class C>
C* liga(C* c, TF_ParametroPDVEmpresaDetalhe* editor, const char* nome, const char* coluna)
{
    c->setObjectName(QLatin1String(nome));
    c->setDataSource(editor->Lista()->DS_MainTable);
    c->setDataField(QLatin1String(coluna));
    return c;
}

inline rg::ui::DBCheckBox* marca(QWidget* area, TF_ParametroPDVEmpresaDetalhe* editor, const char* nome, const char* legenda,
                                 const char* coluna)
{
    auto* c = liga(new rg::ui::DBCheckBox(area), editor, nome, coluna);
    c->setText(QString::fromUtf8(legenda));
    return c;
}

// The radio buttons of a group in the given number of columns.
inline void emColunas(rg::ui::DBRadioGroup* g, int colunas)
{
    delete g->layout();
    auto* grid = new QGridLayout(g);
    grid->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < g->items().size(); ++i) grid->addWidget(g->button(i), i / colunas, i % colunas);
}

inline rg::ui::DBRadioGroup* radio(QWidget* area, TF_ParametroPDVEmpresaDetalhe* editor, const char* nome, const char* titulo,
                                   const char* coluna, const QStringList& legendas, const QStringList& valores, int colunas)
{
    auto* g = liga(new rg::ui::DBRadioGroup(area), editor, nome, coluna);
    g->setTitle(QString::fromUtf8(titulo));
    g->setItems(legendas, valores);
    emColunas(g, colunas);
    return g;
}

// A click on a radio group or a check box, after it wrote its value.
template <class F>
void aoClicar(rg::ui::DBRadioGroup* g, QObject* ctx, F f)
{
    if (auto* grupo = g->findChild<QButtonGroup*>())
        QObject::connect(grupo, &QButtonGroup::idClicked, ctx, [g, f](int) {
            rg::ui::runGuarded([&] {
                g->UpdateRecord();
                f();
            });
        });
}

template <class F>
void aoClicar(rg::ui::DBCheckBox* c, QObject* ctx, F f)
{
    QObject::connect(c, &QCheckBox::clicked, ctx, [c, f](bool) {
        rg::ui::runGuarded([&] {
            c->UpdateRecord();
            f();
        });
    });
}

} // namespace rg::pdv::montagem
