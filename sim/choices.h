// The simulated host's choices where the real host's behaviour is not
// documented. Each one is decided here and nowhere else; docs/simulator.md
// lists them for script writers.
#pragma once

// Colours: the default palette (index 0-15, R + 256 G + 65536 B); scripts can
// change it with /color. Indexes 16 and above without -r are an error.
constexpr unsigned PALETTE[16] = {
    0xffffff, 0x000000, 0x7f0000, 0x009300, 0x0000ff, 0x00007f, 0x9c009c, 0x007ffc,
    0x00ffff, 0x00fc00, 0x939300, 0xffff00, 0xfc0000, 0xff00ff, 0x7f7f7f, 0xd2d2d2,
};
// A new or cleared window is filled with palette[BACKINDEX] (the stock colour
// scheme's background); /color background N changes the index.
constexpr int BACKINDEX = 0;

// /window -p without a size, or with -1: the picture's default size. The
// largest bitmap the host allows (/drawsize's limit).
constexpr int DEFWIDTH = 640, DEFHEIGHT = 480;
constexpr int MAXSIDE = 8192;

// Coordinates and sizes beyond the range GDI accepts on NT are held at its
// ends (COORDMAX, render/framebuf.h: the library's frames hold them the same
// way); the picture is never more than MAXSIDE anyway.

// /drawline with a pen of size 1 (or 0) paints as GDI's LineTo: every
// segment leaves out its end point, so the last point of the line is not
// painted, and where the line passes halfway between two pixels the upper
// (or left) one is lit. Wider pens paint GDI's region as seen under Wine:
// a dot of the pen's size at every point and a band along each segment
// (picengine/picengine.cpp says how the band's corners are found). On a
// slant the band is wider than the pen, by about a pixel a row at 45
// degrees; whether Windows draws it narrower could not be checked here.
// /drawdot: size is the dot's diameter, as GDI's Ellipse in a size x size box
// from x - size/2, y - size/2 fills it: size 1 paints one pixel, size 2 the
// box x-1..x, y-1..y, from size 3 up GDI's filled ellipse
// (picengine/picengine.cpp says how it is found). With -i the dot's rim,
// which GDI's pen and brush both paint, comes out as it was.

// /drawrect: the box covers x..x+w-1 and y..y+h-1 with the border inside. A
// border of 2 or more is GDI's wide pen round the box shrunk by it, with
// round joins (picengine/picengine.cpp); in a box smaller than the border
// the pen paints past the box, as under Wine. -e with a border of 1 is
// GDI's ellipse, a tall one the ellipse lying down turned (Wine draws
// many tall ones wrongly); a 1 x 1 ellipse paints nothing, as under Wine. A
// wider border on -e is GDI's wide line through the ellipse of the box
// shrunk by the border (picengine/picengine.cpp); above 1,024 it is a plain
// ring.

// /drawfill: 4-connected. A start pixel of the border colour (or, with -s,
// not of the surface colour) paints nothing and is no error.

// /drawcopy: a mirrored copy (negative width or height) runs from x
// backwards, so it covers x+w+1 .. x. Stretching picks the nearest source
// pixel below.

// /drawtext: positive sizes are the font's cell height in pixels, negative
// ones points at 96 dpi; without a font the text is set in the default font at
// DEFFONTSIZE. Every font name is drawn with the one font file the simulator
// has. x y is the top-left corner of the text cell.
constexpr int DEFFONTSIZE = 12;
constexpr int MAXFONTSIZE = 1000;

// /fopen that fails keeps its handle with the error flag set; $fread of it,
// of an unknown handle or past the end gives empty text. /fclose of an
// unknown handle is an error.

// A /dll call may run a /dll call of its own (through the channel or return
// code 2) up to this depth.
constexpr int MAXDEPTH = 8;

// The shared block must hold at least this many bytes.
constexpr int MINMAP = 4096;
