#pragma once
// AboutUs: marks the about screen; its content is all in the scene.

#include "engine/core/component.h"

class AboutUs : public engine::Component {};
