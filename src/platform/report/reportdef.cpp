/*
 * Builds report definitions in memory. Each static Element factory starts from a
 * default-constructed element, sets its kind and the fields that kind reads, and returns it by
 * value, so callers can chain the look setters declared inline. Band and Report keep their
 * elements and groups in vectors. Lookups scan those vectors linearly and return the first name
 * that matches, or null. The PageSetup factories fix the A4 sheet in millimetres and use one
 * margin for all four sides.
 */
#include "report/reportdef.h"

#include <algorithm>

namespace rg::report {

// Out-of-line default destructor; because it is virtual, deleting a concrete context through a
// PrintContext pointer also runs the subclass destructor.
PrintContext::~PrintContext() = default;

Element Element::label(const QRectF& mm, const QString& text)
{
    Element e;
    e.kind = Kind::Label;
    e.rect = mm;
    e.text = text;
    return e;
}

Element Element::field(const QRectF& mm, const QString& field, const QString& mask)
{
    Element e;
    e.kind = Kind::Field;
    e.rect = mm;
    e.fieldName = field;
    e.mask = mask;
    return e;
}

Element Element::computed(const QRectF& mm, std::function<QString(const PrintContext&)> fn)
{
    Element e;
    e.kind = Kind::Computed;
    e.rect = mm;
    e.compute = std::move(fn);
    return e;
}

Element Element::sum(const QRectF& mm, const QString& field, const QString& mask,
                     SumScope scope, const QString& group)
{
    Element e;
    e.kind = Kind::Sum;
    e.rect = mm;
    e.fieldName = field;
    e.mask = mask;
    e.sumScope = scope;
    e.sumGroup = group;
    return e;
}

Element Element::system(const QRectF& mm, SystemVariable var, const QString& format)
{
    Element e;
    e.kind = Kind::System;
    e.rect = mm;
    e.sysVar = var;
    // For System elements, text holds the format string rather than printed text.
    e.text = format;
    return e;
}

Element Element::line(double x1, double y1, double x2, double y2, double weightPt)
{
    Element e;
    e.kind = Kind::Line;
    e.lineMm = QLineF(x1, y1, x2, y2);
    // The bounding rect is normalised, so its size is never negative whichever way the line runs:
    // line(50, 10, 20, 10) gets a rect from (20,10) to (50,10), 30 wide and 0 high.
    e.rect = QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)),
                    QPointF(std::max(x1, x2), std::max(y1, y2)));
    // Lines get a black pen here; other kinds keep an invalid penColor, meaning no frame, unless
    // frame() or box() sets one.
    e.penColor = Qt::black;
    e.penPt = weightPt;
    return e;
}

Element Element::hline(double x, double y, double width, double weightPt)
{
    // hline(10, 40, 100) becomes line(10, 40, 110, 40), a zero-height rect at y 40.
    return line(x, y, x + width, y, weightPt);
}

Element Element::box(const QRectF& mm, const QColor& fill, const QColor& pen, double penPt)
{
    Element e;
    e.kind = Kind::Box;
    e.rect = mm;
    e.fillColor = fill;
    e.penColor = pen;
    e.penPt = penPt;
    return e;
}

Element Element::image(const QRectF& mm, const QByteArray& bytes, bool keepAspect)
{
    Element e;
    e.kind = Kind::Image;
    e.rect = mm;
    e.imageBytes = bytes;
    e.keepAspect = keepAspect;
    return e;
}

Element Element::subReport(const QRectF& mm, std::shared_ptr<Report> report)
{
    Element e;
    e.kind = Kind::SubReport;
    e.rect = mm;
    e.child = std::move(report);
    return e;
}

Element& Band::add(Element e)
{
    elements.push_back(std::move(e));
    // The reference points into the vector and dangles once a later add reallocates it.
    return elements.back();
}

Element* Band::find(const QString& name)
{
    for (Element& e : elements) {
        // With duplicate names, the element added first is the one returned.
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

PageSetup PageSetup::a4Portrait(double marginMm)
{
    // Aggregate order is width, height, left, top, right, bottom, so every margin gets marginMm.
    return PageSetup{210.0, 297.0, marginMm, marginMm, marginMm, marginMm};
}

PageSetup PageSetup::a4Landscape(double marginMm)
{
    // Same sheet with width and height swapped; landscape() is then true because 297 > 210.
    return PageSetup{297.0, 210.0, marginMm, marginMm, marginMm, marginMm};
}

Group& Report::addGroup(const QString& name, const QString& breakField)
{
    Group g;
    g.name = name;
    g.breakField = breakField;
    groups.push_back(std::move(g));
    // As with Band::add, the returned reference is invalidated when a later addGroup grows the
    // vector.
    return groups.back();
}

Group* Report::group(const QString& name)
{
    for (Group& g : groups) {
        // The first group with the name wins; null lets callers detect an unknown group.
        if (g.name == name)
            return &g;
    }
    return nullptr;
}

const Group* Report::group(const QString& name) const
{
    for (const Group& g : groups) {
        if (g.name == name)
            return &g;
    }
    return nullptr;
}

} // namespace rg::report
