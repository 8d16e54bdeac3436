#pragma once

class MenuPhotobooth;

// Lays out the photo booth screen: the framed picture with the pet and the sticker parents, the pose
// arrows, the locked-pose window, the bin, the share button and the category and sticker rows.
class PhotoboothSceneBuilder {
public:
    static void Build(MenuPhotobooth& booth);
};
