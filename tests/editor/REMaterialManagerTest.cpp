/*
 * Checks that materials are shared per texture and look, and that a look can be applied to a whole
 * tree of game objects. The manager is a single shared instance, so the fixture resets it before
 * and after each test. The tree test builds meshes around local materials, runs the look over the
 * root several times and reads the shaders back from those locals.
 */
#include "editor/REMaterialManager.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/ParticleSystem.h"
#include "tests/EmptyTestScene.h"

namespace {

class REMaterialManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        REMaterialManager::ResetForTests();
        ASSERT_TRUE(LoadEmptyTestScene(engine));
    }
    void TearDown() override { REMaterialManager::ResetForTests(); }

    // The mesh points at the caller's material and does not copy it, which is why a shader changed
    // through the mesh shows in the test's own variable. A null parent makes a root object, and a
    // null material is allowed.
    MeshShape* Mesh(const char* name, GameObject* parent, Material* material) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
        MeshShape* mesh = go->AddComponent<MeshShape>();
        mesh->material = material;
        return mesh;
    }

    Engine engine;
};

// The same texture and look give back the same pointer, while another look of that texture is a
// separate material. An empty texture name yields null.
TEST_F(REMaterialManagerTest, OneMaterialPerTextureAndLook) {
    REMaterialManager& manager = REMaterialManager::Instance();
    Material* basic = manager.GetBasicMaterial("bench");
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(manager.GetBasicMaterial("bench"), basic);
    EXPECT_EQ(basic->shader, REMaterialManager::BasicShader);
    EXPECT_EQ(basic->mainTexture, "bench");
    EXPECT_NE(manager.GetSemiAlphaMaterial("bench"), basic);
    EXPECT_EQ(manager.GetSemiAlphaMaterial("bench")->shader, REMaterialManager::SemiAlphaShader);
    EXPECT_EQ(manager.GetBasicAlphaMaterial("bench")->shader, REMaterialManager::AlphaShader);
    EXPECT_EQ(manager.GetBasicMaterial(""), nullptr);
}

TEST_F(REMaterialManagerTest, TheLookReachesEveryMeshButSkipsParticlesAndUntexturedMaterials) {
    Material untextured;
    untextured.shader = "Plain";
    Material textured;
    textured.mainTexture = "crate";
    Material sparks;
    sparks.mainTexture = "spark";
    sparks.shader = "Sparks";
    MeshShape* root = Mesh("Root", nullptr, &untextured);
    MeshShape* child = Mesh("Child", &root->gameObject(), &textured);
    child->gameObject().SetActive(false);  // inactive meshes too
    MeshShape* particles = Mesh("Sparks", &root->gameObject(), &sparks);
    particles->gameObject().AddComponent<ParticleSystem>();
    MeshShape* bare = Mesh("Bare", &root->gameObject(), nullptr);

    // An untextured material earlier in the pass no longer stops it.
    REMaterialManager::SetAllChildRenderersBasic(root->gameObject());
    EXPECT_EQ(untextured.shader, "Plain");
    EXPECT_EQ(textured.shader, REMaterialManager::BasicShader);
    EXPECT_EQ(sparks.shader, "Sparks");

    // Unlike the plain look, the semi-transparent one also takes in the untextured material.
    REMaterialManager::SetAllChildRenderersBasic(root->gameObject(), true, true);
    EXPECT_EQ(untextured.shader, REMaterialManager::SemiAlphaShader);
    EXPECT_EQ(textured.shader, REMaterialManager::SemiAlphaShader);
    EXPECT_EQ(bare->color.a, REMaterialManager::SemiAlpha);  // the ghost look without a material
    EXPECT_EQ(particles->color.a, 1.0f);

    // Looks replace one another, so the textured material moves from semi-alpha to alpha.
    REMaterialManager::SetAllChildRenderersBasic(root->gameObject(), true, false);
    EXPECT_EQ(textured.shader, REMaterialManager::AlphaShader);
}

}  // namespace
