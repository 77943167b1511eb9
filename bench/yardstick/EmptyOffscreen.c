/* The yardstick for the screenshot process: a plain SDL2 program that renders one frame without a
 * display (a software renderer on a surface, as the game's screenshots are drawn), writes it as a
 * PNG, prints "frame 1" as the game does with --trace-frames, and quits.
 *     empty-offscreen OUT.png [WIDTH HEIGHT] */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s OUT.png [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    int width = argc > 3 ? atoi(argv[2]) : 540, height = argc > 3 ? atoi(argv[3]) : 960;
    if (SDL_Init(0) != 0) {
        fprintf(stderr, "yardstick: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : NULL;
    if (!renderer) {
        fprintf(stderr, "yardstick: %s\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    SDL_SetRenderDrawColor(renderer, 40, 60, 120, 255);
    SDL_RenderClear(renderer);
    SDL_Rect box = {width / 4, height / 4, width / 2, height / 2};
    SDL_SetRenderDrawColor(renderer, 230, 57, 70, 255);
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
    printf("frame 1\n");
    fflush(stdout);
    int status = IMG_SavePNG(surface, argv[1]) == 0 ? 0 : 1;
    if (status != 0)
        fprintf(stderr, "yardstick: %s\n", IMG_GetError());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    IMG_Quit();
    SDL_Quit();
    return status;
}
