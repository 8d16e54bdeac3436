#pragma once
#include <memory>
#include <string>

#include "editor/REBaseInstance.h"
#include "editor/RETileData.h"

// A tile shown in the workspace, outside any segment: a view over one shared tile record, to
// which it subscribes for its lifetime. The least object until the tile's meshes exist: it
// keeps where the controller placed it.
class RETileInstance : public REBaseInstance, public RETileData::Subscriber {
public:
    explicit RETileInstance(std::shared_ptr<RETileData> record) : data(std::move(record)) {
        if (data) data->Subscribe(this);
    }
    RETileInstance(const RETileInstance&) = delete;
    RETileInstance& operator=(const RETileInstance&) = delete;
    ~RETileInstance() override {
        if (data) data->Unsubscribe(this);
    }

    std::shared_ptr<RETileData> data;

    std::string GetHeirarchyName() const override { return data ? data->Name : std::string(); }
    void AddToScene(Transform* parent, Vector3 newPosition) override {
        (void)parent;
        position = newPosition;
    }
    void SetPosition(Vector3 newPosition) override { position = newPosition; }
    Vector3 GetWorldPosition() const override { return position; }
    void SetDirty() override {
        if (data) data->IsDirty = true;
    }

private:
    Vector3 position;
};
