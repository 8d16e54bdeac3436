/*
 * Names four stages, numbered in order from 0.
 */
#pragma once

enum class ActiveState { Disabled = 0, PreActive = 1, Active = 2, PostActive = 3 };
