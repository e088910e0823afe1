/*
 * Keeps the destructor out of line and passes init on to engine::Layer.
 */
#include "LayerCustom.h"

LayerCustom::~LayerCustom() = default;

bool LayerCustom::init()
{
    return engine::Layer::init();
}
