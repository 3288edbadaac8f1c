#pragma once
// The look of each of the 27 wares as a small picture (about 10 x 8 pixels), shared by the
// wares a serf carries, the ware stacks in front of houses and the building-ware piles.
class SPRITE_CANVAS;

// Ware w with its centre at (cx, cy) of the canvas; the caller outlines the finished picture.
void PaintWare(SPRITE_CANVAS& canvas, int ware, double cx, double cy);
