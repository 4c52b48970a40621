/*
 * Implements the setters by writing back a view's whole frame or centre with one component
 * replaced. Resizing keeps the origin, so the centre moves: at x 5, narrowing from 100 to 60
 * shifts the centre from 55 to 35. Set the size before the centre when both change.
 */
#include "core/ViewExtension.h"

void ViewExtension::setX(ui::View& view, double x) {
    ui::Rect f = view.frame();
    view.setFrame({x, f.y(), f.width(), f.height()});
}

void ViewExtension::setY(ui::View& view, double y) {
    ui::Rect f = view.frame();
    view.setFrame({f.x(), y, f.width(), f.height()});
}

void ViewExtension::setCenterX(ui::View& view, double centerX) {
    view.setCenter({centerX, view.center().y});
}

void ViewExtension::setCenterY(ui::View& view, double centerY) {
    view.setCenter({view.center().x, centerY});
}

void ViewExtension::setWidth(ui::View& view, double width) {
    ui::Rect f = view.frame();
    view.setFrame({f.x(), f.y(), width, f.height()});
}

void ViewExtension::setHeight(ui::View& view, double height) {
    ui::Rect f = view.frame();
    view.setFrame({f.x(), f.y(), f.width(), height});
}

void ViewExtension::setSize(ui::View& view, ui::Size size) {
    view.setFrame({view.frame().origin, size});
}

void ViewExtension::setOrigin(ui::View& view, ui::Point origin) {
    view.setFrame({origin, view.frame().size});
}
