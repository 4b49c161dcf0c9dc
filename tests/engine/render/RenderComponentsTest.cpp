/*
 * Checks how cameras and renderers enter the RenderSystem lists, how the main camera is chosen,
 * how materials are shared, how fields are read from JSON and when an attached renderer is called.
 * Components are listed while they are enabled on an active object in the scene. Destroy takes
 * effect during Tick, so tests call EndFrame before looking for its result. JSON values pass
 * through the type's field table onto a detached template, and Instantiate then copies that
 * template into the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Each test gets its own engine, so the render lists start empty and the frame count starts
// afresh.
class RenderComponentsTest : public ::testing::Test {
protected:
    template <class T>
    T* Make(const std::string& name, Transform* parent = nullptr) {
        return SceneObject::Create(name, parent)->AddComponent<T>();
    }
    // One tick runs a whole frame, including the pending destructions and then the drawing.
    void EndFrame() { engine.Tick(1.0 / 60.0); }

    Engine engine;
};

// The general template is declared but has no body, so using a type without a specialization below
// fails at link time. The type must be named in the call, since the argument does not reveal it.
template <class T>
const std::vector<T*>& ListOf(const RenderSystem& system);
template <>
const std::vector<Camera*>& ListOf(const RenderSystem& system) {
    return system.Cameras();
}
template <>
const std::vector<MeshRenderer*>& ListOf(const RenderSystem& system) {
    return system.MeshRenderers();
}
template <>
const std::vector<SpriteRenderer*>& ListOf(const RenderSystem& system) {
    return system.SpriteRenderers();
}

// Typed tests need a class template as their fixture, so this one only passes the common fixture
// on.
template <class T>
class RenderListTest : public RenderComponentsTest {};
using ListedTypes = ::testing::Types<Camera, MeshRenderer, SpriteRenderer>;
TYPED_TEST_SUITE(RenderListTest, ListedTypes);

TYPED_TEST(RenderListTest, ListsFollowEnableAndDisableInEnableOrder) {
    using T = TypeParam;
    // The base class depends on the type parameter, so the call needs both this and the template
    // keyword to parse.
    T* a = this->template Make<T>("a");
    T* b = this->template Make<T>("b");
    SceneObject* parent = SceneObject::Create("parent");
    T* c = this->template Make<T>("c", parent->GetTransform());
    const RenderSystem& system = RenderSystem::Instance();
    EXPECT_EQ(ListOf<T>(system), (std::vector<T*>{a, b, c}));

    // Disabling removes the entry and keeps the order of the others. Enabling again appends it, so
    // the list tells when each component was last enabled, not when it was made.
    a->SetEnabled(false);
    EXPECT_EQ(ListOf<T>(system), (std::vector<T*>{b, c}));
    a->SetEnabled(true);
    EXPECT_EQ(ListOf<T>(system), (std::vector<T*>{b, c, a})) << "re-enabled goes last";

    parent->SetActive(false);
    EXPECT_EQ(ListOf<T>(system), (std::vector<T*>{b, a}))
        << "an inactive parent takes its children out";
    // The child itself was enabled all along, but coming back under an active parent counts as
    // being enabled, so it joins at the end.
    parent->SetActive(true);
    EXPECT_EQ(ListOf<T>(system), (std::vector<T*>{b, a, c}));

    Object::Destroy(b->GetSceneObject());
    EXPECT_EQ(ListOf<T>(system).size(), 3u) << "destruction waits for the end of the frame";
    this->EndFrame();
    EXPECT_EQ(ListOf<T>(system), (std::vector<T*>{a, c}));

    std::unique_ptr<SceneObject> detached = SceneObject::CreateDetached("template");
    // A component on a detached object is not listed even though nobody disabled it, so the count
    // stays at the two that survived the destruction.
    detached->AddComponent<T>();
    EXPECT_EQ(ListOf<T>(system).size(), 2u) << "templates are not drawn";
}

TEST_F(RenderComponentsTest, MainCameraIsTheFirstEnabledMainOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = Make<Camera>("first");
    Camera* second = Make<Camera>("second");
    Camera* third = Make<Camera>("third");
    EXPECT_EQ(Camera::Main(), first);
    // A camera marked main wins over one enabled earlier without the mark.
    third->SetIsMain(true);
    EXPECT_EQ(Camera::Main(), third);
    // Between two marked cameras the order of enabling decides. The second was enabled before the
    // third, so it wins although it was marked later.
    second->SetIsMain(true);
    EXPECT_EQ(Camera::Main(), second);
    // A disabled camera is passed over even though it still carries its mark.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), third);
    // Deactivating the object has the same effect as disabling the camera on it.
    third->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), first) << "no enabled main camera: the first enabled one";
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderComponentsTest, SharedMaterialListsSwapAndRestore) {
    Material* body = Material::Create("Body", Color::Red());
    Material* eyes = Material::Create("Eyes", Color::Black());
    Material* flash = Material::Create("Flash", Color::White());
    MeshRenderer* renderer = Make<MeshRenderer>("enemy");
    MeshRenderer* other = Make<MeshRenderer>("other");
    EXPECT_EQ(renderer->SharedMaterial(), nullptr);
    EXPECT_TRUE(renderer->SharedMaterials().empty());

    renderer->SetSharedMaterials({body, eyes});
    other->SetSharedMaterial(body);
    EXPECT_EQ(renderer->SharedMaterial(), body);
    ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->SharedMaterials()[1], eyes);

    // The hit flash: every slot to the flash material, then the saved list back.
    const std::vector<Ref<Material>> saved = renderer->SharedMaterials();
    // The saved list is a copy, so replacing the renderer's list cannot change it. The new list
    // takes its size, which keeps two slots and lets both be restored afterwards.
    renderer->SetSharedMaterials(std::vector<Ref<Material>>(saved.size(), Ref<Material>(flash)));
    EXPECT_EQ(renderer->SharedMaterials(), (std::vector<Ref<Material>>{flash, flash}));
    EXPECT_EQ(body->Color(), Color::Red()) << "swapping slots leaves the materials alone";
    renderer->SetSharedMaterials(saved);
    EXPECT_EQ(renderer->SharedMaterials(), (std::vector<Ref<Material>>{body, eyes}));

    // Shared: a change to a material shows on every renderer that holds it.
    body->SetColor(Color::Green());
    EXPECT_EQ(other->SharedMaterial()->Color(), Color::Green());
    // Setting a single material fills the existing slots and does not shrink the list to one. On
    // the other renderer, whose list was empty, the same call created the first slot.
    renderer->SetSharedMaterial(eyes);
    EXPECT_EQ(renderer->SharedMaterials(), (std::vector<Ref<Material>>{eyes, eyes}));

    // A material owned by someone else reads as empty once released.
    auto loaded = std::make_shared<Material>("Loaded");
    // The renderer gets a plain pointer and holds it without owning it, so the shared pointer here
    // remains the only owner.
    other->SetSharedMaterials({loaded.get()});
    // This destroys the material. The slot then reads as null and does not dangle.
    loaded.reset();
    EXPECT_EQ(other->SharedMaterial(), nullptr);
}

// Resolves {"asset": key} the way the catalogue will for built-ins.
class BuiltinAssets : public ReadContext {
public:
    BuiltinAssets() : ReadContext("test.json") {}
    // The requested type is ignored because the key alone selects the asset. Meshes and sprites
    // share one set of keys, which is why the Cylinder and the Ring below both resolve here.
    std::shared_ptr<Object> ResolveAsset(std::string_view key, TypeId) override {
        return RenderAssets::Instance().FindBuiltin(key);
    }
};

TEST_F(RenderComponentsTest, ComponentsReadAndCopyTheirTemplateFields) {
    // Applies a JSON object to a component by looking up each key in the type's field table and
    // calling that field's read function. An unknown key fails the test and leaves only the
    // lambda, because ASSERT returns from the function it stands in.
    auto read = [](Component& component, const char* json) {
        BuiltinAssets context;
        const Json fields = Json::parse(json);
        for (const auto& [name, value] : fields.items()) {
            const FieldInfo* field = component.GetTypeInfo()->FindField(name);
            ASSERT_NE(field, nullptr) << name;
            field->read(&component, value, context);
        }
        // Work that the reads put off must run before the lambda returns, since the context ends
        // with it.
        context.RunDeferred();
    };
    std::unique_ptr<SceneObject> tmpl = SceneObject::CreateDetached("Prop");
    auto* camera = tmpl->AddComponent<Camera>();
    // The field of view and clip planes differ from the defaults of 60, 0.3 and 1000, so a field
    // that was not read or not copied shows up in the checks below.
    read(*camera, R"({"isMain": true, "fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 80,
                      "orthographic": true, "orthographicSize": 7, "rect": [0, 0, 0.5, 1],
                      "backgroundColor": "#112233", "clearFlags": "Depth"})");
    auto* meshRenderer = tmpl->AddComponent<MeshRenderer>();
    Material* paint = Material::Create("Paint");
    // The material is set directly because the context resolves built-in keys only.
    meshRenderer->SetSharedMaterials({paint});
    read(*meshRenderer, R"({"mesh": {"asset": "builtin:Cylinder"}})");
    auto* spriteRenderer = tmpl->AddComponent<SpriteRenderer>();
    read(*spriteRenderer,
         R"({"sprite": {"asset": "builtin:Ring"}, "color": [1, 0, 0, 0.5], "flipX": true,
                              "flipY": true, "billboard": true, "sortingOrder": -3})");

    SceneObject* copy = Object::Instantiate(*tmpl);
    const auto* c = copy->GetComponent<Camera>();
    EXPECT_TRUE(c->IsMain());
    EXPECT_FLOAT_EQ(c->FieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(c->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(c->FarClipPlane(), 80.0f);
    EXPECT_TRUE(c->Orthographic());
    EXPECT_FLOAT_EQ(c->OrthographicSize(), 7.0f);
    EXPECT_EQ(c->Rect(), Rect(0, 0, 0.5f, 1));
    // A colour of six hex digits is opaque, so the expected value has FF added as its alpha.
    EXPECT_EQ(c->BackgroundColor(), Color::FromHex(0x112233FF));
    EXPECT_EQ(c->ClearFlags(), CameraClearFlags::Depth);
    const auto* m = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(m->Mesh(), Mesh::Primitive(PrimitiveType::Cylinder));
    // The copy refers to the same material object as the template, not to a duplicate of it.
    EXPECT_EQ(m->SharedMaterials(), (std::vector<Ref<Material>>{paint}));
    const auto* s = copy->GetComponent<SpriteRenderer>();
    EXPECT_EQ(s->Sprite(), Sprite::Builtin(SpriteShape::Ring));
    EXPECT_EQ(s->Color(), Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(s->FlipX() && s->FlipY() && s->Billboard());
    EXPECT_EQ(s->SortingOrder(), -3);
    // The template's camera is marked main as well, but it is detached and so cannot be chosen.
    EXPECT_EQ(Camera::Main(), c);

    BuiltinAssets context;
    // A name that is not one of the enum's values is an error and does not fall back to a default.
    EXPECT_THROW(camera->GetTypeInfo()->FindField("clearFlags")->read(camera, "Sky", context),
                 AssetError);
}

TEST_F(RenderComponentsTest, MaterialsReadFromJsonOrReportWhereTheyAreWrong) {
    const auto material = Material::FromJson(
        Json::parse(
            R"({"color": [1, 0.5, 0], "emission": "#FF000080", "unlit": true, "transparent": true})"),
        "content/materials/Flash.json");
    // The name is the file name without folder or extension.
    EXPECT_EQ(material->Name(), "Flash");
    // Three numbers leave alpha at 1, while the emission's eight hex digits carry their own alpha
    // of 80.
    EXPECT_EQ(material->Color(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(material->EmissionColor(), Color::FromHex(0xFF000080));
    EXPECT_TRUE(material->Unlit());
    EXPECT_TRUE(material->Transparent());

    // Every property is optional, so an empty object gives a white, lit, opaque material without
    // emission.
    const auto plain = Material::FromJson(Json::object(), "Plain.json");
    EXPECT_EQ(plain->Color(), Color::White());
    EXPECT_EQ(plain->EmissionColor(), Color::Black());
    EXPECT_FALSE(plain->Unlit() || plain->Transparent());

    // Each expected text is only a fragment of the message: the unknown key, the path of the bad
    // value inside the JSON, or the rule that was broken. Unknown keys are refused so that a
    // misspelt property is noticed.
    const struct {
        const char* json;
        const char* expected;
    } bad[] = {
        {R"({"colour": [1, 1, 1]})", "'colour' is not a material property"},
        {R"({"unlit": "yes"})", "/unlit"},
        {R"({"emission": [1, 2]})", "/emission"},
        {R"([1, 2, 3])", "is an object"},
    };
    for (const auto& each : bad) {
        SCOPED_TRACE(each.json);
        try {
            Material::FromJson(Json::parse(each.json), "Bad.json");
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "no error";
        } catch (const AssetError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Bad.json"), std::string::npos) << message;
            EXPECT_NE(message.find(each.expected), std::string::npos) << message;
        }
    }
}

// Records when it is called and what the lists hold at that moment, which lets the test tell
// drawing before the destructions from drawing after them.
class CountingRenderer : public IRenderer {
public:
    void Render(Engine& engine) override {
        ++frames;
        lastFrame = engine.FrameCount();
        // Once set, the flag stays set, so a wrong count in an early frame is not hidden by a
        // correct one later.
        sawDestroyed =
            sawDestroyed || RenderSystem::Instance().MeshRenderers().size() != expectedRenderers;
    }
    bool Screenshot(const std::string&) override { return true; }
    void Resize(int, int) override {}
    int frames = 0;
    int lastFrame = 0;
    std::size_t expectedRenderers = 0;
    bool sawDestroyed = false;
};

TEST_F(RenderComponentsTest, AnAttachedRendererDrawsAfterTheEndOfEachFrame) {
    // This frame runs with no renderer attached, so the engine's frame count is one ahead of the
    // renderer's. Two more frames then give 2 draws with the last frame numbered 3.
    EndFrame();
    CountingRenderer renderer;
    RenderSystem::Instance().SetRenderer(&renderer);
    EXPECT_EQ(RenderSystem::Instance().Renderer(), &renderer);
    MeshRenderer* doomed = Make<MeshRenderer>("doomed");
    // The list still holds this one entry until the tick. The renderer expects 0, so drawing
    // before the destruction would set its flag.
    Object::Destroy(doomed->GetSceneObject());
    EndFrame();
    EndFrame();
    EXPECT_EQ(renderer.frames, 2);
    EXPECT_EQ(renderer.lastFrame, 3);
    EXPECT_FALSE(renderer.sawDestroyed) << "destructions of the frame happen before it is drawn";
    // The renderer is a local object and the engine outlives it, so it has to be detached before
    // the test ends.
    RenderSystem::Instance().SetRenderer(nullptr);
    EndFrame();
    EXPECT_EQ(renderer.frames, 2);

    NullRenderer null;
    RenderSystem::Instance().SetRenderer(&null);
    EndFrame();
    // Capturing starts after the frame, so only the messages of the screenshot call are counted.
    // The null renderer reports failure and names the path it did not write.
    LogCapture log;
    EXPECT_FALSE(null.Screenshot("out/shot.png"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "out/shot.png"), 1);
    RenderSystem::Instance().SetRenderer(nullptr);
}

}  // namespace
}  // namespace engine
