#pragma once

// The options screen; its sound-effects switch mutes the course obstacles' sounds.
class MenuOptions {};
