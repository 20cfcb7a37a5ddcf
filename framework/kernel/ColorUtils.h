/*
 * Offers stateless colour conversions and compile-time colour constants. Packed values carry alpha
 * in the top byte, while the rich-text tag puts alpha last, so the two digit orders are not
 * interchangeable. The constants are float colours and can be passed straight to the conversions
 * that take engine::Color. Several share the same channels under two names, and a few names do not
 * follow the brightness they suggest, so check the numbers before swapping one for another.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace Kivo {

namespace detail {
// A named colour from its 8-bit channels, opaque.
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
} // namespace detail

// Conversions between float, byte and packed colours, the rich-text colour
// tag, and a table of named colours.
class ColorUtils {
public:
    // "<color=#RRGGBBAA>" + str + "</color>", upper-case digits of the colour's bytes.
    static std::string GetColorHtml(std::string_view str, engine::Color color);
    // alpha << 24 | red << 16 | green << 8 | blue.
    static std::uint32_t ToUInt(engine::Color color);
    // Reads the layout ToUInt writes: 0x80FF0000 gives red 255, green 0, blue 0 and alpha 128. A
    // value written as plain RRGGBB has a zero top byte and so comes out fully transparent.
    static engine::Color32 ToColor32(std::uint32_t value);
    // Goes through ToColor32, so the same layout applies and each channel can take just 256
    // different values.
    static engine::Color ToColor(std::uint32_t value);
    // "#RRGGBB"; alpha is dropped.
    static std::string ToHex(engine::Color32 color);
    // Converts to bytes and calls the overload above, so colours that differ only in alpha give
    // the same text.
    static std::string ToHex(engine::Color color);

    // White with alpha 0, so a blend from White to it changes nothing but alpha. It is not equal
    // to Empty, whose colour channels are 0.
    static constexpr engine::Color Transparent{1.0f, 1.0f, 1.0f, 0.0f};
    // The constants call detail::Rgb from outside the class because a constexpr member function
    // could not be used in these initialisers while the class is still incomplete. Here 240, 248
    // and 255 become about 0.941, 0.973 and 1.
    static constexpr engine::Color AliceBlue = detail::Rgb(240, 248, 255);
    static constexpr engine::Color AntiqueWhite = detail::Rgb(250, 235, 215);
    // Same channels as Cyan; change both together.
    static constexpr engine::Color Aqua = detail::Rgb(0, 255, 255);
    static constexpr engine::Color Aquamarine = detail::Rgb(127, 255, 212);
    static constexpr engine::Color Azure = detail::Rgb(240, 255, 255);
    static constexpr engine::Color Beige = detail::Rgb(245, 245, 220);
    static constexpr engine::Color Bisque = detail::Rgb(255, 228, 196);
    // Opaque, unlike Empty, which has the same colour channels with alpha 0.
    static constexpr engine::Color Black = detail::Rgb(0, 0, 0);
    static constexpr engine::Color BlanchedAlmond = detail::Rgb(255, 235, 205);
    // The brightest of the pure blues; MediumBlue has 205, DarkBlue 139 and Navy 128 in the same
    // channel.
    static constexpr engine::Color Blue = detail::Rgb(0, 0, 255);
    static constexpr engine::Color BlueViolet = detail::Rgb(138, 43, 226);
    static constexpr engine::Color Brown = detail::Rgb(165, 42, 42);
    static constexpr engine::Color BurlyWood = detail::Rgb(222, 184, 135);
    static constexpr engine::Color CadetBlue = detail::Rgb(95, 158, 160);
    static constexpr engine::Color Chartreuse = detail::Rgb(127, 255, 0);
    static constexpr engine::Color Chocolate = detail::Rgb(210, 105, 30);
    static constexpr engine::Color Coral = detail::Rgb(255, 127, 80);
    static constexpr engine::Color CornflowerBlue = detail::Rgb(100, 149, 237);
    static constexpr engine::Color Cornsilk = detail::Rgb(255, 248, 220);
    static constexpr engine::Color Crimson = detail::Rgb(220, 20, 60);
    static constexpr engine::Color Cyan = detail::Rgb(0, 255, 255);
    static constexpr engine::Color DarkBlue = detail::Rgb(0, 0, 139);
    // Slightly brighter than Teal, which has 128 in green and blue where this has 139.
    static constexpr engine::Color DarkCyan = detail::Rgb(0, 139, 139);
    static constexpr engine::Color DarkGoldenrod = detail::Rgb(184, 134, 11);
    // Lighter than Gray in spite of its name: 169 against 128. From dark to light the neutral
    // greys run DimGray 105, Gray 128, DarkGray 169, Silver 192, LightGray 211, Gainsboro 220,
    // WhiteSmoke 245.
    static constexpr engine::Color DarkGray = detail::Rgb(169, 169, 169);
    static constexpr engine::Color DarkGreen = detail::Rgb(0, 100, 0);
    static constexpr engine::Color DarkKhaki = detail::Rgb(189, 183, 107);
    // Slightly brighter than Purple, which has 128 in red and blue.
    static constexpr engine::Color DarkMagenta = detail::Rgb(139, 0, 139);
    static constexpr engine::Color DarkOliveGreen = detail::Rgb(85, 107, 47);
    static constexpr engine::Color DarkOrange = detail::Rgb(255, 140, 0);
    static constexpr engine::Color DarkOrchid = detail::Rgb(153, 50, 204);
    // Slightly brighter than Maroon, whose red is 128.
    static constexpr engine::Color DarkRed = detail::Rgb(139, 0, 0);
    static constexpr engine::Color DarkSalmon = detail::Rgb(233, 150, 122);
    // Kept as the framework has always shipped it: blue 139, not 143.
    static constexpr engine::Color DarkSeaGreen = detail::Rgb(143, 188, 139);
    static constexpr engine::Color DarkSlateBlue = detail::Rgb(72, 61, 139);
    static constexpr engine::Color DarkSlateGray = detail::Rgb(47, 79, 79);
    static constexpr engine::Color DarkTurquoise = detail::Rgb(0, 206, 209);
    static constexpr engine::Color DarkViolet = detail::Rgb(148, 0, 211);
    static constexpr engine::Color DeepPink = detail::Rgb(255, 20, 147);
    static constexpr engine::Color DeepSkyBlue = detail::Rgb(0, 191, 255);
    static constexpr engine::Color DimGray = detail::Rgb(105, 105, 105);
    static constexpr engine::Color DodgerBlue = detail::Rgb(30, 144, 255);
    static constexpr engine::Color Firebrick = detail::Rgb(178, 34, 34);
    static constexpr engine::Color FloralWhite = detail::Rgb(255, 250, 240);
    static constexpr engine::Color ForestGreen = detail::Rgb(34, 139, 34);
    // Same channels as Magenta; change both together.
    static constexpr engine::Color Fuchsia = detail::Rgb(255, 0, 255);
    static constexpr engine::Color Gainsboro = detail::Rgb(220, 220, 220);
    static constexpr engine::Color GhostWhite = detail::Rgb(248, 248, 255);
    static constexpr engine::Color Gold = detail::Rgb(255, 215, 0);
    static constexpr engine::Color Goldenrod = detail::Rgb(218, 165, 32);
    // 128 / 255 is about 0.502, so this is not exactly equal to a colour built from 0.5.
    static constexpr engine::Color Gray = detail::Rgb(128, 128, 128);
    // The other spelling of Gray; the two must keep the same channels.
    static constexpr engine::Color Grey = detail::Rgb(128, 128, 128);
    // Green at 128, about half strength. Code that needs the full green channel takes Lime.
    static constexpr engine::Color Green = detail::Rgb(0, 128, 0);
    static constexpr engine::Color GreenYellow = detail::Rgb(173, 255, 47);
    static constexpr engine::Color Honeydew = detail::Rgb(240, 255, 240);
    static constexpr engine::Color HotPink = detail::Rgb(255, 105, 180);
    static constexpr engine::Color IndianRed = detail::Rgb(205, 92, 92);
    static constexpr engine::Color Indigo = detail::Rgb(75, 0, 130);
    static constexpr engine::Color Ivory = detail::Rgb(255, 255, 240);
    static constexpr engine::Color Khaki = detail::Rgb(240, 230, 140);
    static constexpr engine::Color Lavender = detail::Rgb(230, 230, 250);
    static constexpr engine::Color LavenderBlush = detail::Rgb(255, 240, 245);
    // Very close to Chartreuse, which is 3 higher in red and in green, but the two do not compare
    // equal.
    static constexpr engine::Color LawnGreen = detail::Rgb(124, 252, 0);
    static constexpr engine::Color LemonChiffon = detail::Rgb(255, 250, 205);
    static constexpr engine::Color LightBlue = detail::Rgb(173, 216, 230);
    static constexpr engine::Color LightCoral = detail::Rgb(240, 128, 128);
    static constexpr engine::Color LightCyan = detail::Rgb(224, 255, 255);
    static constexpr engine::Color LightGoldenrodYellow = detail::Rgb(250, 250, 210);
    // Despite the names, PaleGreen is the lighter of the two, at 152, 251, 152.
    static constexpr engine::Color LightGreen = detail::Rgb(144, 238, 144);
    static constexpr engine::Color LightGray = detail::Rgb(211, 211, 211);
    static constexpr engine::Color LightPink = detail::Rgb(255, 182, 193);
    static constexpr engine::Color LightSalmon = detail::Rgb(255, 160, 122);
    static constexpr engine::Color LightSeaGreen = detail::Rgb(32, 178, 170);
    // Differs from SkyBlue in the blue channel alone, 250 against 235.
    static constexpr engine::Color LightSkyBlue = detail::Rgb(135, 206, 250);
    static constexpr engine::Color LightSlateGray = detail::Rgb(119, 136, 153);
    static constexpr engine::Color LightSteelBlue = detail::Rgb(176, 196, 222);
    static constexpr engine::Color LightYellow = detail::Rgb(255, 255, 224);
    // The pure green, with its channel at 255, as Red and Blue have theirs.
    static constexpr engine::Color Lime = detail::Rgb(0, 255, 0);
    static constexpr engine::Color LimeGreen = detail::Rgb(50, 205, 50);
    static constexpr engine::Color Linen = detail::Rgb(250, 240, 230);
    // Same channels as Fuchsia.
    static constexpr engine::Color Magenta = detail::Rgb(255, 0, 255);
    static constexpr engine::Color Maroon = detail::Rgb(128, 0, 0);
    static constexpr engine::Color MediumAquamarine = detail::Rgb(102, 205, 170);
    static constexpr engine::Color MediumBlue = detail::Rgb(0, 0, 205);
    static constexpr engine::Color MediumOrchid = detail::Rgb(186, 85, 211);
    static constexpr engine::Color MediumPurple = detail::Rgb(147, 112, 219);
    static constexpr engine::Color MediumSeaGreen = detail::Rgb(60, 179, 113);
    static constexpr engine::Color MediumSlateBlue = detail::Rgb(123, 104, 238);
    static constexpr engine::Color MediumSpringGreen = detail::Rgb(0, 250, 154);
    static constexpr engine::Color MediumTurquoise = detail::Rgb(72, 209, 204);
    static constexpr engine::Color MediumVioletRed = detail::Rgb(199, 21, 133);
    static constexpr engine::Color MidnightBlue = detail::Rgb(25, 25, 112);
    static constexpr engine::Color MintCream = detail::Rgb(245, 255, 250);
    static constexpr engine::Color MistyRose = detail::Rgb(255, 228, 225);
    static constexpr engine::Color Moccasin = detail::Rgb(255, 228, 181);
    static constexpr engine::Color NavajoWhite = detail::Rgb(255, 222, 173);
    // The darkest of the pure blues here, below DarkBlue at 139.
    static constexpr engine::Color Navy = detail::Rgb(0, 0, 128);
    static constexpr engine::Color OldLace = detail::Rgb(253, 245, 230);
    // Yellow with both of its channels at 128 instead of 255.
    static constexpr engine::Color Olive = detail::Rgb(128, 128, 0);
    static constexpr engine::Color OliveDrab = detail::Rgb(107, 142, 35);
    static constexpr engine::Color Orange = detail::Rgb(255, 165, 0);
    static constexpr engine::Color OrangeRed = detail::Rgb(255, 69, 0);
    static constexpr engine::Color Orchid = detail::Rgb(218, 112, 214);
    static constexpr engine::Color PaleGoldenrod = detail::Rgb(238, 232, 170);
    static constexpr engine::Color PaleGreen = detail::Rgb(152, 251, 152);
    static constexpr engine::Color PaleTurquoise = detail::Rgb(175, 238, 238);
    static constexpr engine::Color PaleVioletRed = detail::Rgb(219, 112, 147);
    static constexpr engine::Color PapayaWhip = detail::Rgb(255, 239, 213);
    static constexpr engine::Color PeachPuff = detail::Rgb(255, 218, 185);
    static constexpr engine::Color Peru = detail::Rgb(205, 133, 63);
    static constexpr engine::Color Pink = detail::Rgb(255, 192, 203);
    static constexpr engine::Color Plum = detail::Rgb(221, 160, 221);
    static constexpr engine::Color PowderBlue = detail::Rgb(176, 224, 230);
    // Magenta with red and blue at 128 instead of 255.
    static constexpr engine::Color Purple = detail::Rgb(128, 0, 128);
    static constexpr engine::Color Red = detail::Rgb(255, 0, 0);
    static constexpr engine::Color RosyBrown = detail::Rgb(188, 143, 143);
    static constexpr engine::Color RoyalBlue = detail::Rgb(65, 105, 225);
    static constexpr engine::Color SaddleBrown = detail::Rgb(139, 69, 19);
    static constexpr engine::Color Salmon = detail::Rgb(250, 128, 114);
    static constexpr engine::Color SandyBrown = detail::Rgb(244, 164, 96);
    static constexpr engine::Color SeaGreen = detail::Rgb(46, 139, 87);
    static constexpr engine::Color SeaShell = detail::Rgb(255, 245, 238);
    static constexpr engine::Color Sienna = detail::Rgb(160, 82, 45);
    static constexpr engine::Color Silver = detail::Rgb(192, 192, 192);
    static constexpr engine::Color SkyBlue = detail::Rgb(135, 206, 235);
    static constexpr engine::Color SlateBlue = detail::Rgb(106, 90, 205);
    static constexpr engine::Color SlateGray = detail::Rgb(112, 128, 144);
    static constexpr engine::Color Snow = detail::Rgb(255, 250, 250);
    static constexpr engine::Color SpringGreen = detail::Rgb(0, 255, 127);
    static constexpr engine::Color SteelBlue = detail::Rgb(70, 130, 180);
    static constexpr engine::Color Tan = detail::Rgb(210, 180, 140);
    // Cyan with green and blue at 128 instead of 255.
    static constexpr engine::Color Teal = detail::Rgb(0, 128, 128);
    static constexpr engine::Color Thistle = detail::Rgb(216, 191, 216);
    static constexpr engine::Color Tomato = detail::Rgb(255, 99, 71);
    static constexpr engine::Color Turquoise = detail::Rgb(64, 224, 208);
    static constexpr engine::Color Violet = detail::Rgb(238, 130, 238);
    static constexpr engine::Color Wheat = detail::Rgb(245, 222, 179);
    // Each channel is exactly 1, so multiplying another colour by it channel by channel leaves
    // that colour as it was.
    static constexpr engine::Color White = detail::Rgb(255, 255, 255);
    static constexpr engine::Color WhiteSmoke = detail::Rgb(245, 245, 245);
    static constexpr engine::Color Yellow = detail::Rgb(255, 255, 0);
    static constexpr engine::Color YellowGreen = detail::Rgb(154, 205, 50);
    // Packs to 0 with ToUInt. ToHex drops the alpha and gives "#000000", the same text as for
    // Black, so that form cannot tell the two apart.
    static constexpr engine::Color Empty{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Kivo
