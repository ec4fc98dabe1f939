#include "infobox_unit.h"

TAboutBox::TAboutBox(QWidget* parent) : QWidget(parent, Qt::Tool) {}

void TAboutBox::ShowInfo() { show(); }
