#pragma once

// The developer panel of in-house builds.
class MenuDeveloperOptions {};
