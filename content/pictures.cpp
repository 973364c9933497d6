#include "pictures.h"

#include <stdexcept>

namespace content {

const char16_t *pictureTitle(int page)
{
    switch (page) {
    case 1:
        return u"La batalla de Boyacá, 7 de agosto de 1819. Ilustración hecha para esta evaluación";
    case 2:
        return u"La bandera de Colombia con el escudo de la república";
    default:
        throw std::out_of_range("no such page");
    }
}

const QImage &picture(int page)
{
    // Each is decoded when first asked for, on whichever thread asks first.
    switch (page) {
    case 1: {
        static const QImage battle(QStringLiteral(":/content/battle.jpg"));
        return battle;
    }
    case 2: {
        static const QImage flag(QStringLiteral(":/content/flag.jpg"));
        return flag;
    }
    default:
        throw std::out_of_range("no such page");
    }
}

} // namespace content
