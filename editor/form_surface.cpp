/*
 * A widget whose paint event only emits a signal, drawing nothing itself.
 */
#include "editor/form_surface.h"

namespace vopralis {

FormSurface::FormSurface(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void FormSurface::paintEvent(QPaintEvent*) { emit painted(); }

}  // namespace vopralis
